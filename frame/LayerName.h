// The target layer's name as the command holds it, its host text and its
// narrow text.
#pragma once

#include "HostSdk.h"

#include <string>

#ifdef FACETRA2007
typedef AcString LayerName;
inline const ACHAR* hostLayerName(const LayerName& name) { return name.kwszPtr(); }
inline std::string narrowLayerName(const LayerName& name) { return name.kszPtr(); }
#else
typedef std::basic_string<char> LayerName;
inline const ACHAR* hostLayerName(const LayerName& name) { return name.c_str(); }
inline std::string narrowLayerName(const LayerName& name) { return name; }
#endif

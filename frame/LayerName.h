// The target layer's name as the command holds it, and its narrow text.
#pragma once

#include "HostSdk.h"

#include <string>

#ifdef FACETRA2007
typedef AcString LayerName;
inline std::string narrowLayerName(const LayerName& name) { return name.kszPtr(); }
#else
typedef std::basic_string<char> LayerName;
inline std::string narrowLayerName(const LayerName& name) { return name; }
#endif

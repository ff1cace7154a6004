// The target layer's name as the command holds it, its host text and its
// narrow text.
#pragma once

#include "HostSdk.h"

#include <string>

// The one place that tells the two widths apart: the other differences of
// the modules are in their own frame files, which the build picks.
#ifdef FACETRA2007
typedef AcString LayerName;
inline const ACHAR* hostLayerName(const LayerName& name) { return name.kwszPtr(); }
inline std::string narrowLayerName(const LayerName& name) { return name.kszPtr(); }
inline LayerName layerNameOfNarrow(const std::string& narrow) { return LayerName(narrow.c_str()); }
inline bool isEmptyLayerName(const LayerName& name) { return name.length() == 0; }
#else
typedef std::basic_string<char> LayerName;
inline const ACHAR* hostLayerName(const LayerName& name) { return name.c_str(); }
inline std::string narrowLayerName(const LayerName& name) { return name; }
inline LayerName layerNameOfNarrow(const std::string& narrow) { return narrow; }
inline bool isEmptyLayerName(const LayerName& name) { return name.size() == 0; }
#endif

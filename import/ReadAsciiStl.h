// Imports the facets of an ASCII STL file as faces on a layer.
#pragma once

#include "seam/LayerName.h"

void readAsciiStl(const CString& path, const LayerName& layerName);

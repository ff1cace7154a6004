// Imports the facets of a binary STL file as faces on a layer.
#pragma once

#include "seam/LayerName.h"

void readBinaryStl(const CString& path, const LayerName& layerName);

// Saving the drawing as an ASCII DXF file that other CAD tools open.
#pragma once

#include "standin/sdk/AcDb.h"

#include <string>

namespace standin {

// Writes the drawing's layers, view, extents and model-space faces to path
// (release 12 DXF, coordinates exact to the bit). The file appears whole or
// not at all; false with a reason in error when it cannot be written.
bool writeDxf(AcDbDatabase& database, const std::string& path, std::string& error);

} // namespace standin

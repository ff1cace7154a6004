// Saving the drawing as an ASCII DXF file that other CAD tools open.
#pragma once

#include "standin/sdk/AcDb.h"

#include <cstddef>
#include <functional>
#include <string>

namespace standin {

// Told, as the faces go into the file, how many of all are in it so far.
using DxfProgress = std::function<void(std::size_t written, std::size_t total)>;

// Writes the drawing's layers, view, extents and model-space faces to path
// (release 12 DXF, coordinates exact to the bit). The file appears whole or
// not at all; false with a reason in error when it cannot be written.
bool writeDxf(AcDbDatabase& database, const std::string& path, std::string& error,
              const DxfProgress& progress = {});

} // namespace standin

// Tells binary STL files from ASCII ones by their first two lines.
#pragma once

#include <istream>

// True for binary; the stream is left after the two lines read.
bool isBinaryStl(std::istream& stream);

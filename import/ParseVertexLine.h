// Reads the three coordinates of an ASCII STL vertex line.
#pragma once

// False, with the format message printed, when the line is malformed.
bool parseVertexLine(const char* line, double& x, double& y, double& z);

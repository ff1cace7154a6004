// Tells a text solid with no facet among files too short for a binary one.
#pragma once

#include <string_view>

// True when the file's first line begins with "solid" and its second with
// "endsolid", each after spaces (0x20 only), and only white space follows:
// an ASCII file that holds no facet, which the classification takes for
// binary as its second line is no facet line. The comparisons stop at a NUL,
// as in every line test.
bool isEmptyTextSolid(std::string_view bytes);

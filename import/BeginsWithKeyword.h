// The test the readers make of a line's first word.
#pragma once

#include <cstring>

// True when the line, after its leading spaces (0x20 only), begins with the
// keyword; the comparison stops at the line's NUL.
inline bool beginsWithKeyword(const char* line, const char* keyword) {
  while (*line == ' ') ++line;
  return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

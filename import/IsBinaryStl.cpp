// Classification of STL files by their first two lines.
#include "IsBinaryStl.h"

#include "LineBuffer.h"

#include <cstring>

namespace {

// True when the line, after its leading spaces, begins with the keyword.
bool beginsWithKeyword(const char* line, const char* keyword) {
  while (*line == ' ') ++line;
  return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

} // namespace

bool isBinaryStl(std::istream& stream) {
  LineBuffer first = "";
  LineBuffer second = "";
  stream.getline(first, sizeof first);
  stream.getline(second, sizeof second);
  if (!beginsWithKeyword(first, "solid")) return true;
  return !beginsWithKeyword(second, "facet");
}

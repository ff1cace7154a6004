// The empty text solid, by its first two lines.
#include "EmptyTextSolid.h"

#include "BeginsWithKeyword.h"
#include "WhiteSpace.h"

#include <algorithm>
#include <string>

// Cuts the bytes into a first line, a second line and a remainder, then tests each part.
bool isEmptyTextSolid(std::string_view bytes) {
  const std::size_t firstEnd = bytes.find('\n');
  if (firstEnd == std::string_view::npos) return false;
  // The keyword test reads up to a NUL, which a view does not promise, so each line is copied.
  const std::string first(bytes.substr(0, firstEnd));
  const std::string_view rest = bytes.substr(firstEnd + 1);
  // Without a second newline find gives npos, the largest size, so min takes all the rest.
  const std::size_t secondEnd = std::min(rest.find('\n'), rest.size());
  const std::string second(rest.substr(0, secondEnd));
  const std::string_view after = rest.substr(secondEnd);
  return beginsWithKeyword(first.c_str(), "solid") &&
         beginsWithKeyword(second.c_str(), "endsolid") &&
         std::all_of(after.begin(), after.end(), [](char c) { return isWhiteSpace(c); });
}

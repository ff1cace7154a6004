// Classification of STL files by their first two lines.
#include "IsBinaryStl.h"

#include "BeginsWithKeyword.h"
#include "LineBuffer.h"

bool isBinaryStl(std::istream& stream) {
  LineBuffer first = "";
  LineBuffer second = "";
  stream.getline(first, sizeof first);
  stream.getline(second, sizeof second);
  if (!beginsWithKeyword(first, "solid")) return true;
  return !beginsWithKeyword(second, "facet");
}

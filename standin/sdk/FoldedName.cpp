// Case-insensitive hashing and comparison of symbol names.
#include "FoldedName.h"

namespace standin {

std::size_t FoldedNameHash::operator()(std::basic_string_view<ACHAR> name) const {
  // 64-bit FNV-1a over the folded code units, also where size_t is smaller.
  std::uint64_t hash = 14695981039346656037ull;
  for (const ACHAR character : name) {
    using Unit = std::make_unsigned_t<ACHAR>;
    hash = (hash ^ static_cast<Unit>(foldCase(character))) * 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

bool FoldedNameEqual::operator()(std::basic_string_view<ACHAR> a,
                                 std::basic_string_view<ACHAR> b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return true;
}

} // namespace standin

// Case-insensitive hashing and comparison of symbol names, as the host
// compares them, without copying the name.
#pragma once

#include "AdAChar.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace standin {

// Only the ASCII letters fold: names then match alike in narrow (ANSI) and
// wide builds, and no locale is consulted.
inline ACHAR foldCase(ACHAR character) {
  return character >= ACRX_T('A') && character <= ACRX_T('Z')
             ? static_cast<ACHAR>(character - ACRX_T('A') + ACRX_T('a'))
             : character;
}

struct FoldedNameHash {
  using is_transparent = void;
  std::size_t operator()(std::basic_string_view<ACHAR> name) const;
};

struct FoldedNameEqual {
  using is_transparent = void;
  bool operator()(std::basic_string_view<ACHAR> a, std::basic_string_view<ACHAR> b) const;
};

} // namespace standin

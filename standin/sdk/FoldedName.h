// Case-insensitive hashing and comparison of symbol names, as the host
// compares them, without copying the name.
#pragma once

#include "AdAChar.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace standin {

ACHAR foldCase(ACHAR character);

struct FoldedNameHash {
  using is_transparent = void;
  std::size_t operator()(std::basic_string_view<ACHAR> name) const;
};

struct FoldedNameEqual {
  using is_transparent = void;
  bool operator()(std::basic_string_view<ACHAR> a, std::basic_string_view<ACHAR> b) const;
};

} // namespace standin

// The C library's letter class and lower-case mapping of every byte, taken
// from isalpha and tolower themselves once, so that a parse asks a table.
#pragma once

#include <array>
#include <cctype>

class CharacterClasses {
public:
  static bool isAlpha(char c) { return tables().alpha[index(c)]; }
  static char toLower(char c) { return tables().lower[index(c)]; }

private:
  struct Tables {
    std::array<bool, 256> alpha{};
    std::array<char, 256> lower{};
  };
  static unsigned index(char c) { return static_cast<unsigned char>(c); }
  // Filled in the C library's locale at the first use; the host never
  // changes the locale.
  static const Tables& tables() {
    static const Tables filled = [] {
      Tables made;
      for (unsigned each = 0; each < 256; ++each) {
        made.alpha[each] = std::isalpha(static_cast<int>(each)) != 0;
        made.lower[each] = static_cast<char>(std::tolower(static_cast<int>(each)));
      }
      return made;
    }();
    return filled;
  }
};

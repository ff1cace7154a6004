// The printf of acutPrintf: every conversion formatted on its own, numbers
// through the narrow C library, text of either width through the platform's
// one conversion.
#include "PrintfFormat.h"

#include "standin/win/TextEncoding.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <type_traits>

namespace standin {
namespace {

// One conversion as the format spells it.
struct Conversion {
  std::string flags;
  int width = -1;     // none
  int precision = -1; // none
  // Views a string literal in readLength, not the format, so it stays valid however long the
  // Conversion lives.
  std::string_view length;
  char kind = 0;
};

// Text of either width in the host's width.
template <class Char>
std::basic_string<Char> hostText(std::string_view narrow) {
  // The choice must be made at compile time: the branch not taken returns the other string type
  // and would not compile for this Char.
  if constexpr (std::is_same_v<Char, char>) {
    return std::string(narrow);
  } else {
    return widenHostText(narrow);
  }
}

template <class Char>
std::basic_string<Char> hostText(std::wstring_view wide) {
  if constexpr (std::is_same_v<Char, char>) {
    return narrowHostText(wide);
  } else {
    return std::wstring(wide);
  }
}

template <class Char>
bool isDigit(Char character) {
  return character >= '0' && character <= '9';
}

// A width or precision at `at`: digits, or '*' for the next argument; -1 when
// there is neither.
template <class Char>
int readCount(const Char*& at, std::va_list& arguments) {
  // The argument may be negative, even -1, which then looks like "neither"; formatInto therefore
  // notes the '*' before it calls.
  if (*at == '*') {
    ++at;
    return va_arg(arguments, int);
  }
  if (!isDigit(*at)) return -1;
  int count = 0;
  while (isDigit(*at)) count = count * 10 + (*at++ - '0');
  return count;
}

template <class Char>
std::string_view readLength(const Char*& at) {
  // The first match wins, so a longer spelling must stand before its own prefix: with "l" ahead of
  // "ll", "%lld" would leave the second l as the conversion's kind and be refused.
  for (const std::string_view length : {"hh", "h", "ll", "l", "j", "z", "t", "L", "w", "I64", "I32", "I"}) {
    // The comparison stops at the first difference, and the format's terminator differs from every
    // letter here, so nothing past the end is read.
    std::size_t matched = 0;
    while (matched < length.size() && at[matched] == static_cast<Char>(length[matched])) ++matched;
    if (matched == length.size()) {
      at += matched;
      return length;
    }
  }
  return {};
}

// The C library's spelling of the conversion with a length of its own.
std::string libraryDirective(const Conversion& conversion, std::string_view length) {
  // Flags "-", width 8, precision 3, length "ll" and kind 'd' give "%-8.3lld".
  std::string directive = "%" + conversion.flags;
  if (conversion.width >= 0) directive += std::to_string(conversion.width);
  // A precision of 0 has to be written out, since ".0" and no precision at all format differently.
  if (conversion.precision >= 0) directive += "." + std::to_string(conversion.precision);
  directive += length;
  directive += conversion.kind;
  return directive;
}

// Value must be the type that length and the conversion's kind announce to snprintf: long long for
// "ll", long double for "L", double or a pointer for none. The first call only measures, the
// second writes.
template <class Char, class Value>
void appendNumber(std::basic_string<Char>& text, const Conversion& conversion,
                  std::string_view length, Value value) {
  const std::string directive = libraryDirective(conversion, length);
  const int size = std::snprintf(nullptr, 0, directive.c_str(), value);
  // Besides an error, this covers a number that formats to nothing, such as 0 with "%.0d".
  if (size <= 0) return;
  // snprintf needs room for its terminator; the resize below drops it again.
  std::string digits(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(digits.data(), digits.size(), directive.c_str(), value);
  digits.resize(static_cast<std::size_t>(size));
  for (const char each : digits) text += static_cast<Char>(each);
}

// Reads exactly the type the caller passed and widens it, so that one "ll" directive serves every
// length. Char and short arrive promoted to int and are cut back here: 300 with "%hhd" gives 44.
long long signedArgument(std::string_view length, std::va_list& arguments) {
  if (length == "hh") return static_cast<signed char>(va_arg(arguments, int));
  if (length == "h") return static_cast<short>(va_arg(arguments, int));
  // long differs in size between platforms, so it has to be read as long itself, not as int or
  // long long.
  if (length == "l") return va_arg(arguments, long);
  if (length == "ll" || length == "I64") return va_arg(arguments, long long);
  if (length == "j") return va_arg(arguments, std::intmax_t);
  if (length == "z" || length == "t" || length == "I") return va_arg(arguments, std::ptrdiff_t);
  // No length, and also I32, reads a plain int.
  return va_arg(arguments, int);
}

// Widens with zeros where signedArgument extends the sign, so "%hhx" of 0x1FF prints ff and no
// higher digits appear.
unsigned long long unsignedArgument(std::string_view length, std::va_list& arguments) {
  if (length == "hh") return static_cast<unsigned char>(va_arg(arguments, unsigned));
  if (length == "h") return static_cast<unsigned short>(va_arg(arguments, unsigned));
  if (length == "l") return va_arg(arguments, unsigned long);
  if (length == "ll" || length == "I64") return va_arg(arguments, unsigned long long);
  if (length == "j") return va_arg(arguments, std::uintmax_t);
  if (length == "z" || length == "t" || length == "I") return va_arg(arguments, std::size_t);
  return va_arg(arguments, unsigned);
}

// Text cut to the precision and padded to the width with spaces.
template <class Char>
void appendText(std::basic_string<Char>& text, const Conversion& conversion,
                std::basic_string<Char> piece) {
  // Counts units of the host's text, after the conversion. "%-6.3s" with "abcdef" keeps "abc" and
  // then adds three spaces on the right.
  if (conversion.precision >= 0 && piece.size() > static_cast<std::size_t>(conversion.precision)) {
    piece.resize(static_cast<std::size_t>(conversion.precision));
  }
  const std::size_t width = conversion.width > 0 ? static_cast<std::size_t>(conversion.width) : 0;
  // The comparison comes first because the unsigned difference would wrap to a huge count for a
  // piece longer than the width.
  const std::size_t padding = width > piece.size() ? width - piece.size() : 0;
  const bool left = conversion.flags.find('-') != std::string::npos;
  if (!left) text.append(padding, static_cast<Char>(' '));
  text += piece;
  if (left) text.append(padding, static_cast<Char>(' '));
}

// Each conversion leaves at on its last character, and the loop steps past it. The argument list
// goes by reference to the helpers, so arguments must be taken in the format's order: width,
// precision, value. On false, text keeps what was formatted before the refused conversion.
template <class Char>
bool formatInto(const Char* format, std::va_list& arguments, std::basic_string<Char>& text) {
  constexpr bool wideHost = std::is_same_v<Char, wchar_t>;
  for (const Char* at = format; *at; ++at) {
    if (*at != '%') {
      text += *at;
      continue;
    }
    ++at;
    if (*at == '%') {
      text += *at;
      continue;
    }
    Conversion conversion;
    // Zeros are taken here as flags, so "%08d" has the flag 0 and the width 8.
    while (*at && std::string_view("-+ #0").find(static_cast<char>(*at)) != std::string_view::npos) {
      conversion.flags += static_cast<char>(*at++);
    }
    const bool widthFromArgument = *at == '*';
    conversion.width = readCount(at, arguments);
    // A negative width from the arguments asks for the text on the left.
    if (widthFromArgument && conversion.width < 0) {
      conversion.flags += '-';
      // INT_MIN has no positive counterpart in int, so negating it would overflow.
      conversion.width = conversion.width == INT_MIN ? INT_MAX : -conversion.width;
    }
    if (*at == '.') {
      ++at;
      const bool fromArgument = *at == '*';
      conversion.precision = readCount(at, arguments);
      // A dot without digits means precision 0, while a negative precision from an argument counts
      // as none given.
      if (conversion.precision < 0 && !fromArgument) conversion.precision = 0;
      if (conversion.precision < 0) conversion.precision = -1;
    }
    conversion.length = readLength(at);
    // Also catches a format that ends inside a conversion, before the loop could step past the
    // terminator. A wide unit is checked before the cast, which could otherwise turn it into a
    // valid letter.
    if (*at <= 0 || *at > 0x7F) return false;
    conversion.kind = static_cast<char>(*at);
    const std::string_view length = conversion.length;
    // The width of a character or text argument: the host's own for %c and
    // %s, the other one for %C and %S, unless h, l or w says which.
    const bool wideArgument = length == "l" || length == "w" ||
                              (length != "h" && ((conversion.kind == 'c' || conversion.kind == 's') == wideHost));
    switch (conversion.kind) {
    case 'd':
    case 'i':
      // The argument's own length has done its work in signedArgument; the value is now a long
      // long whatever the format said.
      appendNumber(text, conversion, "ll", signedArgument(length, arguments));
      break;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      appendNumber(text, conversion, "ll", unsignedArgument(length, arguments));
      break;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (length == "L") {
        appendNumber(text, conversion, "L", va_arg(arguments, long double));
      } else {
        // A float argument arrives promoted to double, so only L needs a type of its own.
        appendNumber(text, conversion, "", va_arg(arguments, double));
      }
      break;
    case 'p':
      appendNumber(text, conversion, "", va_arg(arguments, void*));
      break;
    case 'c':
    case 'C': {
      const int character = va_arg(arguments, int);
      Conversion unlimited = conversion;
      // A precision does not apply to a single character: "%.0c" must still print it.
      unlimited.precision = -1;
      appendText(text, unlimited,
                 wideArgument ? hostText<Char>(std::wstring(1, static_cast<wchar_t>(character)))
                              : hostText<Char>(std::string(1, static_cast<char>(character))));
      break;
    }
    case 's':
    case 'S':
      if (wideArgument) {
        const wchar_t* argument = va_arg(arguments, const wchar_t*);
        // The replacement for a null pointer is cut and padded like other text, so "%.3s" prints
        // "(nu".
        appendText(text, conversion, hostText<Char>(std::wstring_view(argument ? argument : L"(null)")));
      } else {
        const char* argument = va_arg(arguments, const char*);
        appendText(text, conversion, hostText<Char>(std::string_view(argument ? argument : "(null)")));
      }
      break;
    default: // %n and what the host does not know
      return false;
    }
  }
  return true;
}

template <class Char>
bool formatWith(const Char* format, std::va_list arguments, std::basic_string<Char>& text) {
  std::va_list local;
  // The copy leaves the caller's list where it was. It also gives formatInto a real va_list to
  // refer to: where that type is an array, the parameter here is only a pointer.
  va_copy(local, arguments);
  text.clear();
  const bool formatted = formatInto(format, local, text);
  va_end(local);
  return formatted;
}

} // namespace

// The text is replaced, not extended, and is cleared before the format is read, so neither the
// format nor a text argument may point into it.
bool formatHostText(const char* format, std::va_list arguments, std::string& text) {
  return formatWith(format, arguments, text);
}

bool formatHostText(const wchar_t* format, std::va_list arguments, std::wstring& text) {
  return formatWith(format, arguments, text);
}

} // namespace standin

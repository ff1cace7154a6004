// UTF-8 sequences and the Windows-1252 table.
#include "CodeUnits.h"

#include <cstdint>

namespace standin::text {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes 0x80..0x9F of Windows-1252; 0 where the code page assigns nothing.
constexpr std::uint16_t kUpperControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

// Needs at to be inside text. The lead byte gives the length and the top bits, and each further
// byte adds six: E2 82 AC goes from 2 through 0x82 to 0x20AC, length 3. After a return of 0, code
// may hold a partial value.
std::size_t utf8Sequence(std::string_view text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    // A continuation byte without a lead, or 0xF8 and above.
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if (!isContinuation(byte)) return 0;
    code = (code << 6) | (byte & 0x3F);
  }
  // The minimum refuses overlong forms such as C0 80 for 0. Surrogates must fail too, or an
  // encoded U+DC80 would look like a byte escape and come back from toUtf8 as one byte.
  if (code < minimum || code > 0x10FFFF || isSurrogate(code)) return 0;
  return length;
}

// Does not check the code; toUtf8 sorts out surrogates and values beyond U+10FFFF before calling.
void appendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int windows1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (unsigned index = 0; index < 32; ++index) {
    // An empty slot stands for its own value: U+0081 gives 0x81, while U+0080 finds the euro sign
    // in its slot and ends at -1.
    const char32_t assigned = kUpperControls[index] != 0 ? kUpperControls[index] : 0x80 + index;
    if (assigned == code) return static_cast<int>(0x80 + index);
  }
  return -1;
}

char32_t windows1252CodePoint(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const std::uint16_t assigned = kUpperControls[byte - 0x80];
  return assigned != 0 ? assigned : byte;
}

} // namespace standin::text

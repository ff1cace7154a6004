// UTF-8 to wide text and back, lossless for any byte string.
#include "TextEncoding.h"

namespace standin {
namespace {

constexpr wchar_t kEscapeBase = 0xDC00;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t sequenceLength(std::string_view text, std::size_t i, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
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
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[i + k]);
    if (!isContinuation(byte)) return 0;
    code = (code << 6) | (byte & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

} // namespace

std::wstring widen(std::string_view narrow) {
  std::wstring wide;
  wide.reserve(narrow.size());
  for (std::size_t i = 0; i < narrow.size();) {
    char32_t code;
    if (const std::size_t length = sequenceLength(narrow, i, code)) {
      wide += static_cast<wchar_t>(code);
      i += length;
    } else {
      wide += static_cast<wchar_t>(kEscapeBase + static_cast<unsigned char>(narrow[i]));
      ++i;
    }
  }
  return wide;
}

std::string narrow(std::wstring_view wide) {
  std::string text;
  text.reserve(wide.size());
  for (const wchar_t unit : wide) {
    const auto code = static_cast<char32_t>(unit);
    if (code >= kEscapeBase + 0x80 && code <= kEscapeBase + 0xFF) {
      text += static_cast<char>(code - kEscapeBase);
    } else if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      text += '?';
    } else {
      appendUtf8(text, code);
    }
  }
  return text;
}

} // namespace standin

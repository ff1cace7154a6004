// Text in its code units, the same on every platform: UTF-8 in bytes, UTF-16
// or UTF-32 in wide units by their width, and Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace standin::text {

// Bytes that are not UTF-8 travel through wide text as U+DC80..U+DCFF, units
// that no UTF-8 decodes to, so that a file name of any bytes comes back whole.
constexpr char32_t kByteEscapeBase = 0xDC00;

constexpr bool isSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// The code point that starts at text[at], with at moved past it. A unit
// that is no whole code point (a lone surrogate, a value beyond U+10FFFF) is
// returned as it is.
template <class Unit>
char32_t nextCodePoint(std::basic_string_view<Unit> text, std::size_t& at) {
  const auto unit = static_cast<char32_t>(text[at++]);
  if constexpr (sizeof(Unit) == 2) {
    if (unit >= 0xD800 && unit <= 0xDBFF && at < text.size()) {
      const auto low = static_cast<char32_t>(text[at]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        ++at;
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      }
    }
  }
  return unit;
}

template <class Unit>
void appendCodePoint(std::basic_string<Unit>& text, char32_t code) {
  if constexpr (sizeof(Unit) == 2) {
    if (code > 0xFFFF && code <= 0x10FFFF) {
      text += static_cast<Unit>(0xD800 + ((code - 0x10000) >> 10));
      text += static_cast<Unit>(0xDC00 + ((code - 0x10000) & 0x3FF));
      return;
    }
  }
  text += static_cast<Unit>(code);
}

// The length of the well-formed UTF-8 sequence at text[at] and its code
// point, or 0.
std::size_t utf8Sequence(std::string_view text, std::size_t at, char32_t& code);
void appendUtf8(std::string& text, char32_t code);

// UTF-8 in wide units; a byte that is not part of UTF-8 becomes its escape.
template <class Unit>
std::basic_string<Unit> fromUtf8(std::string_view bytes) {
  std::basic_string<Unit> text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t code;
    if (const std::size_t length = utf8Sequence(bytes, at, code)) {
      appendCodePoint(text, code);
      at += length;
    } else {
      appendCodePoint(text, kByteEscapeBase + static_cast<unsigned char>(bytes[at++]));
    }
  }
  return text;
}

// Wide text as UTF-8; an escape becomes its byte again, any other unit that
// is no code point becomes '?'.
template <class Unit>
std::string toUtf8(std::basic_string_view<Unit> text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char32_t code = nextCodePoint(text, at);
    if (code >= kByteEscapeBase + 0x80 && code <= kByteEscapeBase + 0xFF) {
      bytes += static_cast<char>(code - kByteEscapeBase);
    } else if (code > 0x10FFFF || isSurrogate(code)) {
      bytes += '?';
    } else {
      appendUtf8(bytes, code);
    }
  }
  return bytes;
}

// The Windows-1252 byte of a code point, or -1 when the code page lacks it.
// The five bytes that the code page leaves unassigned stand for the control
// characters of the same value, as Windows maps them both ways.
int windows1252Byte(char32_t code);
char32_t windows1252CodePoint(unsigned char byte);

template <class Unit>
std::basic_string<Unit> fromWindows1252(std::string_view bytes) {
  std::basic_string<Unit> text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    appendCodePoint(text, windows1252CodePoint(static_cast<unsigned char>(byte)));
  }
  return text;
}

// Wide text in Windows-1252; a character it lacks becomes '?'.
template <class Unit>
std::string toWindows1252(std::basic_string_view<Unit> text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const int byte = windows1252Byte(nextCodePoint(text, at));
    bytes += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return bytes;
}

} // namespace standin::text

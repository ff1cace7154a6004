// Windows text-mode reading over the platform's file interface.
#include "FileStream.h"

#include "TextEncoding.h"

#include <cstring>

namespace winstd {

TextModeFileBuffer::TextModeFileBuffer() : buffer_(kCapacity, '\0') {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

TextModeFileBuffer* TextModeFileBuffer::open(const char* path, std::ios_base::openmode mode) {
  if (is_open()) return nullptr;
  file_ = standin::fs::ReadHandle(path);
  if (!file_.isValid()) return nullptr;
  textMode_ = (mode & std::ios_base::binary) == 0;
  endOfText_ = false;
  pendingReturn_ = false;
  setg(buffer_.data(), buffer_.data(), buffer_.data());
  return this;
}

TextModeFileBuffer* TextModeFileBuffer::close() {
  if (!is_open()) return nullptr;
  file_.close();
  setg(buffer_.data(), buffer_.data(), buffer_.data());
  return this;
}

std::size_t TextModeFileBuffer::fillRaw(char* to, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const std::size_t count = file_.read(to + filled, size - filled);
    if (count == 0) break;
    filled += count;
  }
  return filled;
}

TextModeFileBuffer::int_type TextModeFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!is_open() || endOfText_) return traits_type::eof();
  char* const begin = buffer_.data();
  if (!textMode_) {
    const std::size_t count = fillRaw(begin, kCapacity);
    setg(begin, begin, begin + count);
    return count ? traits_type::to_int_type(*begin) : traits_type::eof();
  }

  // Text mode: translate into the buffer in place. A carriage return at the
  // end of a chunk waits for the next chunk to know whether a line feed follows.
  std::size_t start = 0;
  if (pendingReturn_) begin[start++] = '\r';
  const std::size_t count = start + fillRaw(begin + start, kCapacity - start);
  pendingReturn_ = false;
  const bool atFileEnd = count < kCapacity;
  std::size_t out = 0;
  for (std::size_t in = 0; in < count; ++in) {
    const char byte = begin[in];
    if (byte == '\x1A') {
      endOfText_ = true;
      break;
    }
    if (byte == '\r') {
      if (in + 1 < count) {
        if (begin[in + 1] == '\n') continue;
      } else if (!atFileEnd) {
        pendingReturn_ = true;
        break;
      }
    }
    begin[out++] = byte;
  }
  setg(begin, begin, begin + out);
  return out ? traits_type::to_int_type(*begin) : traits_type::eof();
}

void basic_ifstream<char>::open(const char* path, ios_base::openmode mode) {
  if (buffer_.open(path, mode | ios_base::in)) {
    clear();
  } else {
    setstate(ios_base::failbit);
  }
}

void basic_ifstream<char>::open(const wchar_t* path, ios_base::openmode mode) {
  open(standin::narrow(path).c_str(), mode);
}

void basic_ifstream<char>::close() {
  if (!buffer_.close()) setstate(ios_base::failbit);
}

} // namespace winstd

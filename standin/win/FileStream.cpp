// Windows text-mode reading over the platform's file interface.
#include "FileStream.h"

#include <algorithm>
#include <cstring>

namespace winstd {

TextModeFileBuffer::TextModeFileBuffer()
    : buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {
  setg(buffer_.get(), buffer_.get(), buffer_.get());
}

template <class Char>
TextModeFileBuffer* TextModeFileBuffer::open(const Char* path, std::ios_base::openmode mode) {
  if (is_open()) return nullptr;
  file_ = standin::fs::ReadHandle(path);
  if (!file_.isValid()) return nullptr;
  textMode_ = (mode & std::ios_base::binary) == 0;
  endOfText_ = false;
  readFailed_ = false;
  pendingReturn_ = false;
  bufferStart_ = 0;
  droppedReturns_.clear();
  setg(buffer_.get(), buffer_.get(), buffer_.get());
  return this;
}

template TextModeFileBuffer* TextModeFileBuffer::open(const char*, std::ios_base::openmode);
template TextModeFileBuffer* TextModeFileBuffer::open(const wchar_t*, std::ios_base::openmode);

TextModeFileBuffer* TextModeFileBuffer::close() {
  if (!is_open()) return nullptr;
  file_.close();
  setg(buffer_.get(), buffer_.get(), buffer_.get());
  return this;
}

std::size_t TextModeFileBuffer::fillRaw(char* to, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const long long count = file_.read(to + filled, size - filled);
    if (count < 0) {
      // What was read before the error is given first.
      readFailed_ = true;
      break;
    }
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  return filled;
}

TextModeFileBuffer::int_type TextModeFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!is_open() || endOfText_) return traits_type::eof();
  if (readFailed_) return failedRead();
  char* const begin = buffer_.get();
  bufferStart_ += (egptr() - eback()) + static_cast<long long>(droppedReturns_.size());
  droppedReturns_.clear();
  if (!textMode_) {
    const std::size_t count = fillRaw(begin, kCapacity);
    setg(begin, begin, begin + count);
    if (count == 0) return readFailed_ ? failedRead() : traits_type::eof();
    return traits_type::to_int_type(*begin);
  }

  // Text mode: translate into the buffer in place, a run of plain bytes at a
  // time. A carriage return at the end of a chunk waits for the next chunk to
  // know whether a line feed follows.
  std::size_t start = 0;
  if (pendingReturn_) begin[start++] = '\r';
  std::size_t count = start + fillRaw(begin + start, kCapacity - start);
  pendingReturn_ = false;
  bool nextIsKnown = count < kCapacity; // the file ends, or fails, after this chunk
  if (const void* end = std::memchr(begin, '\x1A', count)) {
    count = static_cast<std::size_t>(static_cast<const char*>(end) - begin);
    endOfText_ = true;
    nextIsKnown = true; // the byte after the text is 0x1A, no line feed
  }
  std::size_t out = 0;
  std::size_t in = 0;
  while (const void* found = std::memchr(begin + in, '\r', count - in)) {
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
    if (out != in) std::memmove(begin + out, begin + in, at - in);
    out += at - in;
    in = at + 1;
    if (in < count) {
      if (begin[in] == '\n') {
        droppedReturns_.push_back(out);
        continue;
      }
    } else if (!nextIsKnown) {
      // Decided with the next chunk, which starts with it.
      pendingReturn_ = true;
      break;
    }
    begin[out++] = '\r';
  }
  if (out != in) std::memmove(begin + out, begin + in, count - in);
  out += count - in;
  setg(begin, begin, begin + out);
  if (out == 0) return readFailed_ && !endOfText_ ? failedRead() : traits_type::eof();
  return traits_type::to_int_type(*begin);
}

TextModeFileBuffer::int_type TextModeFileBuffer::failedRead() {
  // As the standard file buffer does, so that the stream reading sets
  // badbit: a read error is not the end of the file.
  throw std::ios_base::failure("the file cannot be read");
}

std::streamsize TextModeFileBuffer::xsgetn(char* to, std::streamsize count) {
  if (egptr() - gptr() >= count) {
    traits_type::copy(to, gptr(), static_cast<std::size_t>(count));
    gbump(static_cast<int>(count));
    return count;
  }
  std::streamsize copied = 0;
  while (copied < count) {
    if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) break;
    const std::streamsize chunk = std::min<std::streamsize>(egptr() - gptr(), count - copied);
    std::memcpy(to + copied, gptr(), static_cast<std::size_t>(chunk));
    gbump(static_cast<int>(chunk));
    copied += chunk;
  }
  return copied;
}

long long TextModeFileBuffer::tell() const {
  const std::size_t index = static_cast<std::size_t>(gptr() - eback());
  // Every carriage return dropped before a character moved it one byte on.
  const auto dropped =
      std::upper_bound(droppedReturns_.begin(), droppedReturns_.end(), index) - droppedReturns_.begin();
  return bufferStart_ + static_cast<long long>(index) + dropped;
}

TextModeFileBuffer::pos_type TextModeFileBuffer::seekoff(off_type offset,
                                                         std::ios_base::seekdir direction,
                                                         std::ios_base::openmode which) {
  if (!is_open() || !(which & std::ios_base::in)) return pos_type(off_type(-1));
  if (direction == std::ios_base::cur && offset == 0) return pos_type(tell());
  long long base = 0;
  if (direction == std::ios_base::cur) base = tell();
  if (direction == std::ios_base::end) base = file_.size();
  return seekpos(pos_type(base + offset), which);
}

TextModeFileBuffer::pos_type TextModeFileBuffer::seekpos(pos_type position,
                                                         std::ios_base::openmode which) {
  const long long offset = static_cast<long long>(position);
  if (!is_open() || !(which & std::ios_base::in) || offset < 0 || !file_.seek(offset)) {
    return pos_type(off_type(-1));
  }
  bufferStart_ = offset;
  droppedReturns_.clear();
  endOfText_ = false;
  readFailed_ = false;
  pendingReturn_ = false;
  setg(buffer_.get(), buffer_.get(), buffer_.get());
  return position;
}

template <class Char>
void basic_ifstream<char>::openBuffer(const Char* path, ios_base::openmode mode) {
  if (buffer_.open(path, mode | ios_base::in)) {
    clear();
  } else {
    setstate(ios_base::failbit);
  }
}

void basic_ifstream<char>::open(const char* path, ios_base::openmode mode) { openBuffer(path, mode); }

void basic_ifstream<char>::open(const wchar_t* path, ios_base::openmode mode) { openBuffer(path, mode); }

void basic_ifstream<char>::close() {
  if (!buffer_.close()) setstate(ios_base::failbit);
}

} // namespace winstd

// The Windows C++ library's input file stream: opens by narrow or wide name
// and, unless opened in binary mode, reads text as that platform does (a
// carriage return before a line feed is dropped, a 0x1A byte ends the file).
#pragma once

#include "FileSystem.h"

#include <algorithm>
#include <ios>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace winstd {

class TextModeFileBuffer : public std::streambuf {
public:
  TextModeFileBuffer();
  // By narrow or wide name (char or wchar_t).
  template <class Char>
  TextModeFileBuffer* open(const Char* path, std::ios_base::openmode mode);
  bool is_open() const { return file_.isValid(); }
  TextModeFileBuffer* close();
  // Copies count characters when the buffer holds them all; false otherwise.
  bool takeBuffered(char* to, std::streamsize count) {
    if (count < 0 || egptr() - gptr() < count) return false;
    traits_type::copy(to, gptr(), static_cast<std::size_t>(count));
    gbump(static_cast<int>(count));
    return true;
  }
  // Takes a line that ends within the buffer and within size - 1 characters,
  // its end consumed and not stored, as the stream's getline does; false,
  // taking nothing, for any other line.
  bool takeLine(char* to, std::streamsize size, char end, std::streamsize& taken) {
    const std::streamsize looked = std::min<std::streamsize>(egptr() - gptr(), size);
    const void* found = looked > 0 ? traits_type::find(gptr(), static_cast<std::size_t>(looked), end)
                                   : nullptr;
    if (!found) return false;
    const std::streamsize length = static_cast<const char*>(found) - gptr();
    traits_type::copy(to, gptr(), static_cast<std::size_t>(length));
    to[length] = '\0';
    gbump(static_cast<int>(length + 1));
    taken = length + 1;
    return true;
  }

protected:
  int_type underflow() override;
  // Copies straight out of the buffer, as a plain buffered read does.
  std::streamsize xsgetn(char* to, std::streamsize count) override;
  // Positions are byte offsets in the file, also in text mode.
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
  static constexpr std::size_t kCapacity = 1 << 16;
  std::size_t fillRaw(char* to, std::size_t size);
  [[noreturn]] int_type failedRead();
  long long tell() const;

  standin::fs::ReadHandle file_;
  bool textMode_ = true;
  bool endOfText_ = false;    // a 0x1A byte was met
  bool readFailed_ = false;   // the file failed to read after the buffer's characters
  bool pendingReturn_ = false; // a carriage return whose next byte is unread
  long long bufferStart_ = 0;  // the file offset of the buffer's first character
  std::vector<std::size_t> droppedReturns_; // buffer indices that lost a carriage return before them
  // Not cleared: a stream opened for every file would otherwise pay for it.
  std::unique_ptr<char[]> buffer_;
};

template <class Char, class Traits = std::char_traits<Char>>
class basic_ifstream;

template <>
class basic_ifstream<char> final : public std::istream {
public:
  basic_ifstream() : std::istream(&buffer_) {}
  explicit basic_ifstream(const char* path, ios_base::openmode mode = ios_base::in)
      : basic_ifstream() {
    open(path, mode);
  }
  explicit basic_ifstream(const wchar_t* path, ios_base::openmode mode = ios_base::in)
      : basic_ifstream() {
    open(path, mode);
  }
  basic_ifstream(const basic_ifstream&) = delete;
  basic_ifstream& operator=(const basic_ifstream&) = delete;

  void open(const char* path, ios_base::openmode mode = ios_base::in);
  void open(const wchar_t* path, ios_base::openmode mode = ios_base::in);
  bool is_open() const { return buffer_.is_open(); }
  void close();
  // The unformatted reads that the readers make, with what the buffer
  // already holds taken inline: a field of a few bytes or a line then costs
  // a copy. They keep their own count, which this class's gcount() reports;
  // through std::istream the library's count of its own reads is seen.
  basic_ifstream& read(char_type* to, std::streamsize count) {
    if (good() && !tie() && buffer_.takeBuffered(to, count)) {
      count_ = count;
      return *this;
    }
    std::istream::read(to, count);
    count_ = std::istream::gcount();
    return *this;
  }
  basic_ifstream& getline(char_type* to, std::streamsize size) { return getline(to, size, widen('\n')); }
  basic_ifstream& getline(char_type* to, std::streamsize size, char_type end) {
    if (good() && !tie() && buffer_.takeLine(to, size, end, count_)) return *this;
    std::istream::getline(to, size, end);
    count_ = std::istream::gcount();
    return *this;
  }
  std::streamsize gcount() const { return count_; }
  TextModeFileBuffer* rdbuf() const { return const_cast<TextModeFileBuffer*>(&buffer_); }

private:
  template <class Char>
  void openBuffer(const Char* path, ios_base::openmode mode);

  TextModeFileBuffer buffer_;
  std::streamsize count_ = 0;
};

typedef basic_ifstream<char> ifstream;

} // namespace winstd

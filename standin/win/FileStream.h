// The Windows C++ library's input file stream: opens by narrow or wide name
// and, unless opened in binary mode, reads text as that platform does (a
// carriage return before a line feed is dropped, a 0x1A byte ends the file).
#pragma once

#include "FileSystem.h"

#include <ios>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

namespace winstd {

class TextModeFileBuffer : public std::streambuf {
public:
  TextModeFileBuffer();
  TextModeFileBuffer* open(const char* path, std::ios_base::openmode mode);
  bool is_open() const { return file_.isValid(); }
  TextModeFileBuffer* close();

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
  long long tell() const;

  standin::fs::ReadHandle file_;
  bool textMode_ = true;
  bool endOfText_ = false;    // a 0x1A byte was met
  bool pendingReturn_ = false; // a carriage return whose next byte is unread
  long long bufferStart_ = 0;  // the file offset of the buffer's first character
  std::vector<std::size_t> droppedReturns_; // buffer indices that lost a carriage return before them
  std::string buffer_;
};

template <class Char, class Traits = std::char_traits<Char>>
class basic_ifstream;

template <>
class basic_ifstream<char> : public std::istream {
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
  TextModeFileBuffer* rdbuf() const { return const_cast<TextModeFileBuffer*>(&buffer_); }

private:
  TextModeFileBuffer buffer_;
};

typedef basic_ifstream<char> ifstream;

} // namespace winstd

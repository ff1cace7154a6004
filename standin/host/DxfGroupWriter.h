// The buffered writer of DXF groups (a code line and a value line each):
// the whole file, or a part of it made apart and put in its place later.
#pragma once

#include "NumberTextCache.h"
#include "standin/sdk/AcGe.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace standin {

namespace fs {
class AtomicFileWriter;
}

// The file's text, gathered in one buffer and handed to the file in large
// blocks, so that a million faces cost no more than formatting their numbers.
// The group methods stay in this header so that they are inlined where the
// faces are formatted.
class DxfGroupWriter {
public:
  explicit DxfGroupWriter(fs::AtomicFileWriter& file);
  // A part of the file made apart, which insert() then puts in its place;
  // room for about that many bytes is made at once. A part's numbers, most
  // of them its faces' corners, are looked up in a cache of their texts
  // with room for about that many.
  DxfGroupWriter(std::size_t expectedBytes, std::size_t expectedNumbers);

  void group(int code, std::string_view value) {
    writeCode(code);
    append(value);
    append("\n");
  }
  // The shortest text that reads back as the same double. Other readers
  // refuse infinities and NaN: those become the largest finite value and 0.
  void group(int code, double value) {
    if (!std::isfinite(value)) value = finiteOf(value);
    writeCode(code);
    reserve(kMaxNumber);
    char* const start = buffer_.get() + used_;
    char* const end = numbers_ ? numbers_->write(start, value)
                               : std::to_chars(start, start + kMaxNumber, value).ptr;
    *end = '\n';
    used_ += static_cast<std::size_t>(end - start) + 1;
  }
  void group(int code, int value) {
    writeCode(code);
    writeInteger(value);
    append("\n");
  }
  // A point as the three groups code (x), code + 10 (y) and code + 20 (z).
  void point(int code, const AcGePoint3d& point) {
    group(code, point.x);
    group(code + 10, point.y);
    group(code + 20, point.z);
  }

  // Hands the rest to the file (or the part's text); false when a write failed.
  bool finish();
  bool hasFailed() const { return failed_; }
  // Puts the text of a finished part at this point of the file.
  void insert(const DxfGroupWriter& part);

private:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 20;
  static constexpr std::size_t kPartBufferSize = std::size_t{1} << 16;
  static constexpr std::size_t kMaxNumber = 32; // the longest double and its line end
  static_assert(NumberTextCache::kRoom < kMaxNumber);

  // Group codes stand right-aligned in three columns, as DXF files have them.
  // Every code the file uses has at most three digits: they are put in place
  // directly, which a million faces' fourteen codes each make worth it.
  void writeCode(int code) {
    if (code < 0 || code > 999) {
      if (code < 10) append("  ");
      writeInteger(code);
      append("\n");
      return;
    }
    char text[4] = {' ', ' ', static_cast<char>('0' + code % 10), '\n'};
    if (code >= 10) text[1] = static_cast<char>('0' + code / 10 % 10);
    if (code >= 100) text[0] = static_cast<char>('0' + code / 100);
    append(std::string_view(text, sizeof text));
  }
  void writeInteger(int value) {
    reserve(kMaxNumber);
    char* const start = buffer_.get() + used_;
    used_ += static_cast<std::size_t>(std::to_chars(start, start + kMaxNumber, value).ptr - start);
  }
  void append(std::string_view text) {
    reserve(text.size());
    if (text.size() > capacity_) {
      put(text.data(), text.size());
      return;
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void reserve(std::size_t size) {
    if (capacity_ - used_ < size) flush();
  }
  static double finiteOf(double value);
  void flush();
  void put(const char* data, std::size_t size);

  fs::AtomicFileWriter* file_; // none for a part, which keeps its text
  std::string kept_;
  // Not cleared: a small drawing would otherwise pay for the whole buffer.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  bool failed_ = false;
  std::unique_ptr<NumberTextCache> numbers_; // a part's only
};

} // namespace standin

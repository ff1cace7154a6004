// What a file's bytes must give, worked out independently of the product:
// the classification by the first two text-mode lines, and the records that
// a binary reader finds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The bytes as a text-mode stream reads them: a carriage return directly
// before a line feed dropped, everything from a 0x1A byte on gone.
std::string textModeContents(std::string_view bytes);

// Line reads into a 256-byte buffer: at most 255 characters kept; a longer
// line, or a read that extracts nothing, fails every later read.
class LineReads {
public:
  explicit LineReads(std::string_view text) : text_(text) {}
  // The line as the buffer holds it, up to its first NUL.
  std::string next();

private:
  std::string_view text_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

bool classifiesAsBinary(std::string_view bytes);

struct BinaryRecords {
  std::int32_t count = 0;      // the count field, 0 when the file ends before it
  std::int64_t complete = 0;   // counted records that the file holds whole
  std::int64_t finite = 0;     // of those, the ones whose corners are all finite
};
BinaryRecords binaryRecords(std::string_view bytes);

} // namespace fuzz

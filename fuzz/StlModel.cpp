// The independent model of classification and binary records.
#include "StlModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fuzz {
namespace {

// Predicts from raw bytes how an STL file is classified and how many binary records it yields.
// Classification converts the start of the file to text-mode form, takes two lines through
// LineReads and tests their first words. Record counting works on the unconverted bytes.
constexpr std::size_t kHeaderSize = 80;
constexpr std::size_t kRecordSize = 50;
constexpr std::size_t kLineCapacity = 255;

bool beginsAfterSpaces(const std::string& line, std::string_view keyword) {
  // Only spaces are skipped, not tabs. A blank line starts at its end and matches no keyword; a
  // longer word such as "solids" still matches "solid".
  const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
  return line.compare(start, keyword.size(), keyword) == 0;
}

} // namespace

std::string textModeContents(std::string_view bytes) {
  bytes = bytes.substr(0, std::min(bytes.find('\x1a'), bytes.size()));
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Of CR CR LF only the second CR is dropped.
    if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') continue;
    text += bytes[at];
  }
  return text;
}

std::string LineReads::next() {
  if (failed_ || position_ >= text_.size()) {
    failed_ = true;
    return {};
  }
  const std::size_t end = std::min(text_.find('\n', position_), text_.size());
  std::size_t length = end - position_;
  std::string line(text_.substr(position_, std::min(length, kLineCapacity)));
  // An overlong line still returns its first 255 characters, but the next read fails and gives an
  // empty string.
  if (length > kLineCapacity) {
    failed_ = true;
  } else {
    position_ = end + 1;
  }
  return line.substr(0, std::min(line.find('\0'), line.size()));
}

bool classifiesAsBinary(std::string_view bytes) {
  // The two lines it reads, of at most kLineCapacity + 1 characters each,
  // come from at most twice as many bytes (CR LF is one character): the rest
  // of a large input need not be converted.
  constexpr std::size_t kBytesRead = 2 * 2 * (kLineCapacity + 1) + 1;
  // The limit is 1025 bytes. The text needs a named variable because LineReads keeps only a view
  // of it.
  const std::string text = textModeContents(bytes.substr(0, kBytesRead));
  LineReads lines(text);
  const std::string first = lines.next();
  const std::string second = lines.next();
  // A first line over 255 characters makes the second empty, so the file counts as binary even if
  // it begins with "solid".
  return !(beginsAfterSpaces(first, "solid") && beginsAfterSpaces(second, "facet"));
}

BinaryRecords binaryRecords(std::string_view bytes) {
  BinaryRecords records;
  if (bytes.size() < kHeaderSize + 4) return records;
  std::memcpy(&records.count, bytes.data() + kHeaderSize, 4);
  const std::int64_t held = static_cast<std::int64_t>((bytes.size() - kHeaderSize - 4) / kRecordSize);
  // The count is signed, so a negative one gives no records. A count of 3 in a 204-byte file gives
  // 2, as (204 - 84) / 50 is 2.
  records.complete = std::max<std::int64_t>(0, std::min<std::int64_t>(records.count, held));
  for (std::int64_t index = 0; index < records.complete; ++index) {
    const char* record = bytes.data() + kHeaderSize + 4 + index * kRecordSize;
    float corners[9];
    // Skips the 12-byte normal, whose values do not affect the finite count.
    std::memcpy(corners, record + 12, sizeof corners);
    if (std::all_of(std::begin(corners), std::end(corners), [](float v) { return std::isfinite(v); })) {
      ++records.finite;
    }
  }
  return records;
}

} // namespace fuzz

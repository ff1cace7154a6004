// The shortest texts of the doubles a part of the DXF file wrote last, by
// their bits: a mesh's corner stands in about six faces, and the shortest
// text of a double costs about 550 instructions where a lookup costs twenty.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace standin {

class NumberTextCache {
public:
  // The longest text kept: any double widened from a single fits.
  static constexpr std::size_t kLongestText = 23;
  // The room a text is written to: the longest double's, "-2.2250738585072014e-308".
  static constexpr std::size_t kRoom = 24;

private:
  static constexpr std::size_t kEntries = std::size_t{1} << 13;
  static constexpr int kIndexShift = 64 - 13;
  struct Entry {
    std::uint64_t bits = 0;
    char text[kLongestText] = {};
    unsigned char length = 0; // none kept yet
  };

public:
  static constexpr std::size_t kBytes = kEntries * sizeof(Entry);

  NumberTextCache() : entries_(std::make_unique<Entry[]>(kEntries)) {}

  // Writes the shortest text of value (finite) at to, which has kRoom bytes
  // of room, as std::to_chars does; returns the end of the text.
  char* write(char* to, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Entry& entry = entries_[(bits * 0x9E3779B97F4A7C15u) >> kIndexShift];
    if (entry.bits == bits && entry.length != 0) {
      std::memcpy(to, entry.text, kLongestText);
      return to + entry.length;
    }
    char* const end = std::to_chars(to, to + kRoom, value).ptr;
    const auto length = static_cast<std::size_t>(end - to);
    if (length <= kLongestText) {
      entry.bits = bits;
      entry.length = static_cast<unsigned char>(length);
      std::memcpy(entry.text, to, length);
    }
    return end;
  }

private:
  std::unique_ptr<Entry[]> entries_;
};

} // namespace standin

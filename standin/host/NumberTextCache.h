// The shortest texts of the doubles a part of the DXF file wrote last, by
// their bits: a mesh's corner stands in about six faces, and the shortest
// text of a double costs about 550 instructions where a lookup costs twenty.
#pragma once

#include <algorithm>
#include <bit>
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
  static constexpr int kMostIndexBits = 13;
  struct Entry {
    std::uint64_t bits = 0;
    char text[kLongestText] = {};
    unsigned char length = 0; // none kept yet
  };

public:
  // What the cache of the most numbers takes.
  static constexpr std::size_t kMostBytes = (std::size_t{1} << kMostIndexBits) * sizeof(Entry);

  // Room for about that many numbers, and no more than a part of a large
  // drawing needs: a small drawing does not clear what it never uses.
  explicit NumberTextCache(std::size_t numbers)
      : indexBits_(std::clamp(static_cast<int>(std::bit_width(numbers)), 6, kMostIndexBits)),
        entries_(std::make_unique<Entry[]>(std::size_t{1} << indexBits_)) {}

  // Writes the shortest text of value (finite) at to, which has kRoom bytes
  // of room, as std::to_chars does; returns the end of the text.
  char* write(char* to, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Entry& entry = entries_[(bits * 0x9E3779B97F4A7C15u) >> (64 - indexBits_)];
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
  int indexBits_;
  std::unique_ptr<Entry[]> entries_;
};

} // namespace standin

// Powers of ten exactly as the C library's pow gives them on Linux, looked
// up, so that coordinates come out the same on every platform.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

// pow(10, exponent) bit for bit as glibc gives it: the double nearest to the
// power, except for 10^23 and 10^210, which glibc's pow rounds one unit up.
// Other C libraries' pow differ in hundreds of places, so the table comes
// from the correctly rounded decimal conversion instead of pow; beyond the
// table every pow gives infinity or zero.
inline double powerOfTen(long exponent) {
  constexpr long kLowest = -400;
  constexpr long kHighest = 400;
  static const auto table = [] {
    std::array<double, kHighest - kLowest + 1> powers{};
    for (long each = kLowest; each <= kHighest; ++each) {
      const std::string text = "1e" + std::to_string(each);
      double power = 0.0;
      if (std::from_chars(text.data(), text.data() + text.size(), power).ec != std::errc()) {
        power = each > 0 ? HUGE_VAL : 0.0; // beyond the range of double
      }
      if (each == 23 || each == 210) power = std::nextafter(power, HUGE_VAL);
      powers[static_cast<std::size_t>(each - kLowest)] = power;
    }
    return powers;
  }();
  if (exponent < kLowest) return 0.0;
  if (exponent > kHighest) return HUGE_VAL;
  return table[static_cast<std::size_t>(exponent - kLowest)];
}

inline double powerOfTenOfReal(double exponent) {
  // Only a whole exponent that a long holds can stand for itself in the table.
  if (exponent >= -1e9 && exponent <= 1e9) {
    const long whole = static_cast<long>(exponent);
    if (static_cast<double>(whole) == exponent) return powerOfTen(whole);
  }
  return std::pow(10.0, exponent);
}

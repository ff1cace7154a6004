// Powers of ten exactly as the C library's pow gives them, looked up.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

// pow(10, exponent) bit for bit: a table filled from pow itself once for
// the whole exponents a coordinate needs, and pow for every other exponent.
inline double powerOfTen(long exponent) {
  constexpr long kLowest = -400;
  constexpr long kHighest = 400;
  static const auto table = [] {
    std::array<double, kHighest - kLowest + 1> powers{};
    for (long each = kLowest; each <= kHighest; ++each) {
      powers[static_cast<std::size_t>(each - kLowest)] = std::pow(10.0, static_cast<double>(each));
    }
    return powers;
  }();
  if (exponent < kLowest || exponent > kHighest) return std::pow(10.0, static_cast<double>(exponent));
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

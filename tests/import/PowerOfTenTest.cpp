// The looked-up powers of ten equal glibc's pow bit for bit, on every platform.
#include "import/PowerOfTen.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// Where the C library is glibc its pow is the reference itself.
#ifdef __GLIBC__
TEST(PowerOfTen, EqualsPowForEveryExponent) {
  for (long exponent = -1000; exponent <= 1000; ++exponent) {
    ASSERT_EQ(bitsOf(powerOfTen(exponent)), bitsOf(std::pow(10.0, static_cast<double>(exponent))))
        << "10^" << exponent;
  }
}

TEST(PowerOfTen, EqualsPowForRealExponents) {
  for (const double exponent : {-400.0, -17.0, 0.0, 22.0, 308.0, 309.0, 1e12, -1e12, 0.5}) {
    EXPECT_EQ(bitsOf(powerOfTenOfReal(exponent)), bitsOf(std::pow(10.0, exponent))) << exponent;
  }
}

#endif

TEST(PowerOfTen, IsTheNearestDoubleButWhereGlibcRoundsUp) {
  for (long exponent = -1000; exponent <= 1000; ++exponent) {
    double expected = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
    if (exponent == 23 || exponent == 210) expected = std::nextafter(expected, HUGE_VAL);
    ASSERT_EQ(bitsOf(powerOfTen(exponent)), bitsOf(expected)) << "10^" << exponent;
  }
}

} // namespace

// The looked-up powers of ten equal the C library's pow bit for bit.
#include "import/PowerOfTen.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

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

} // namespace

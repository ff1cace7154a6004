// Tests of the host's points.
#include "standin/sdk/AcGe.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Coordinates come out bit for bit: a point holds every double as given, the
// sign of zero, subnormals and the extremes included.
TEST(DatabaseGeometry, PointsHoldEveryCoordinateBitForBit) {
  using limits = std::numeric_limits<double>;
  const double values[] = {0.0,
                           -0.0,
                           0.1,
                           1.5,
                           -2.0,
                           1e300,
                           -1e-300,
                           limits::denorm_min(),
                           limits::max(),
                           limits::lowest(),
                           limits::infinity()};
  for (const double value : values) {
    SCOPED_TRACE(testing::Message() << value);
    AcGePoint3d set;
    EXPECT_EQ(&set.set(value, -value, value / 3), &set);
    for (const AcGePoint3d& point : {AcGePoint3d(value, -value, value / 3), set}) {
      EXPECT_EQ(bits(point.x), bits(value));
      EXPECT_EQ(bits(point.y), bits(-value));
      EXPECT_EQ(bits(point.z), bits(value / 3));
    }
  }
  for (const AcGePoint3d& origin : {AcGePoint3d::kOrigin, AcGePoint3d()}) {
    EXPECT_EQ(bits(origin.x), bits(0.0));
    EXPECT_EQ(bits(origin.y), bits(0.0));
    EXPECT_EQ(bits(origin.z), bits(0.0));
  }
}

// Points are equal when every coordinate is, as doubles compare.
TEST(DatabaseGeometry, PointsCompareByEveryCoordinate) {
  const AcGePoint3d point(1, 2, 3);
  EXPECT_TRUE(point == AcGePoint3d(1, 2, 3));
  EXPECT_FALSE(point == AcGePoint3d(0, 2, 3));
  EXPECT_FALSE(point == AcGePoint3d(1, 0, 3));
  EXPECT_FALSE(point == AcGePoint3d(1, 2, 0));
  EXPECT_FALSE(point == AcGePoint3d(1, 2, std::nextafter(3.0, 4.0)));
  EXPECT_TRUE(AcGePoint3d(0.0, 0.0, 0.0) == AcGePoint3d(-0.0, -0.0, -0.0));
  const AcGePoint3d notANumber(std::nan(""), 0, 0);
  EXPECT_FALSE(notANumber == notANumber);
}

} // namespace

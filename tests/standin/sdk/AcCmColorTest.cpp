// Tests of the host's colours: true colours and index colours.
#include "standin/sdk/AcCmColor.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseColor, DefaultIsBlackTrueColour) {
  const AcCmColor color;
  EXPECT_EQ(color.colorMethod(), AcCmEntityColor::kByColor);
  EXPECT_EQ(color.red(), 0);
  EXPECT_EQ(color.green(), 0);
  EXPECT_EQ(color.blue(), 0);
  EXPECT_EQ(color.colorIndex(), 0);
}

TEST(DatabaseColor, ComponentsMakeATrueColour) {
  AcCmColor color;
  // Starting from an index shows that setting one component is enough to leave it: the colour
  // becomes a true colour, the other components are 0 and the index is gone.
  ASSERT_EQ(color.setColorIndex(3), Acad::eOk);
  EXPECT_EQ(color.setRed(255), Acad::eOk);
  EXPECT_EQ(color.colorMethod(), AcCmEntityColor::kByColor);
  EXPECT_EQ(color.red(), 255);
  EXPECT_EQ(color.green(), 0);
  EXPECT_EQ(color.blue(), 0);
  EXPECT_EQ(color.colorIndex(), 0);
  color.setGreen(10);
  color.setBlue(20);
  EXPECT_EQ(color.green(), 10);
  EXPECT_EQ(color.blue(), 20);

  // The same components set in another order make an equal colour.
  AcCmColor same;
  same.setBlue(20);
  same.setGreen(10);
  same.setRed(255);
  EXPECT_TRUE(same == color);
  same.setBlue(21);
  EXPECT_FALSE(same == color);
}

TEST(DatabaseColor, IndexColours) {
  // Both ends of the accepted range are here: 0 and 256, which stand for by block and by layer,
  // are valid as well as the palette's own indices.
  for (const Adesk::UInt16 index : {0, 1, 7, 255, 256}) {
    AcCmColor color;
    EXPECT_EQ(color.setColorIndex(index), Acad::eOk);
    EXPECT_EQ(color.colorMethod(), AcCmEntityColor::kByACI);
    EXPECT_EQ(color.colorIndex(), index);
  }
  AcCmColor color;
  color.setColorIndex(5);
  // 257 is the first index past the range. It is refused and the colour keeps its 5.
  EXPECT_EQ(color.setColorIndex(257), Acad::eInvalidInput);
  EXPECT_EQ(color.colorIndex(), 5);

  // The red set earlier must not count once the colour is an index, or two colours of index 5
  // would differ.
  AcCmColor withLeftovers;
  withLeftovers.setRed(9);
  withLeftovers.setColorIndex(5);
  EXPECT_TRUE(withLeftovers == color);
  EXPECT_FALSE(AcCmColor() == color);
}

} // namespace

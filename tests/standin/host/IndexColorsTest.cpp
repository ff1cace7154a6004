// The index colours that the DXF writer and the picture share: one meaning of the foreground colour.
#include "standin/host/IndexColors.h"
#include "support/Colours.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using standin::indexColorOnLight;
using standin::kForegroundIndex;
using standin::Rgb;

struct ColorCase {
  std::string name;
  AcCmColor color;
  int savedIndex;
  Rgb shown;
};

class IndexColorTest : public ::testing::TestWithParam<ColorCase> {};

// The index a layer is saved with, and how the picture shows it.
TEST_P(IndexColorTest, isSavedAsItsIndexAndShownAsIt) {
  EXPECT_EQ(standin::layerColorIndex(GetParam().color), GetParam().savedIndex);
  EXPECT_EQ(standin::displayColor(GetParam().color), GetParam().shown);
}

const Rgb kForegroundShown = indexColorOnLight(kForegroundIndex);

INSTANTIATE_TEST_SUITE_P(
    Colors, IndexColorTest,
    ::testing::Values(ColorCase{"red", indexColour(1), 1, {255, 0, 0}},
                      ColorCase{"foreground", indexColour(7), 7, kForegroundShown},
                      ColorCase{"aHue", indexColour(10), 10, {255, 0, 0}},
                      ColorCase{"aGrey", indexColour(250), 250, {51, 51, 51}},
                      // True colours are shown as they are and saved as the nearest basic index.
                      ColorCase{"trueWhite", trueColour(255, 255, 255), 7, {255, 255, 255}},
                      ColorCase{"trueBlack", trueColour(0, 0, 0), 7, {0, 0, 0}},
                      ColorCase{"trueNearlyBlue", trueColour(10, 20, 240), 5, {10, 20, 240}}),
    [](const auto& info) { return info.param.name; });

// A colour that names none of its own is the foreground colour, index 7, in
// the saved drawing and in the picture alike.
TEST(IndexColors, theForegroundIsIndexSevenEverywhere) {
  EXPECT_EQ(kForegroundIndex, 7);
  EXPECT_NE(kForegroundShown, (Rgb{245, 245, 245})); // it shows on the light background
  EXPECT_EQ(indexColorOnLight(0), kForegroundShown);
  EXPECT_EQ(indexColorOnLight(256), kForegroundShown);
}

} // namespace

// The index colours: the palette, the nearest basic colour, and what a layer's colour looks like.
#include "IndexColors.h"

#include <array>
#include <cmath>

namespace standin {
namespace {

// Finds the colour that an index or a layer has on a light background, and the index that stands
// for a layer's colour. Palette indexes are computed from hue, saturation and value or looked up
// in small tables. A layer with an RGB colour is displayed with exactly that colour, but gets the
// nearest basic index when an index is asked for.
Rgb fromHsv(double hueDegrees, double saturation, double value) {
  const double sector = hueDegrees / 60.0;
  const double fraction = sector - std::floor(sector);
  const double lowest = value * (1 - saturation);
  const double falling = value * (1 - saturation * fraction);
  const double rising = value * (1 - saturation * (1 - fraction));
  double red = 0, green = 0, blue = 0;
  // The hue must not be negative, or no case would match; the palette passes 0 to 345 degrees,
  // sectors 0 to 5.
  switch (static_cast<int>(sector) % 6) {
  case 0: red = value, green = rising, blue = lowest; break;
  case 1: red = falling, green = value, blue = lowest; break;
  case 2: red = lowest, green = value, blue = rising; break;
  case 3: red = lowest, green = falling, blue = value; break;
  case 4: red = rising, green = lowest, blue = value; break;
  case 5: red = value, green = lowest, blue = falling; break;
  }
  // Rounds to the nearest step, so a level of 0.5 gives 128; levels must stay within 0 to 1 to fit
  // the byte.
  const auto channel = [](double level) { return static_cast<std::uint8_t>(std::lround(level * 255)); };
  return {channel(red), channel(green), channel(blue)};
}

// Index 7 as the picture's light background shows it.
constexpr Rgb kForegroundOnLight{70, 70, 70};

struct BasicColor {
  int index;
  Rgb rgb;
};

// The seven basic index colours by their nominal values; 7 stands for both
// white and black.
constexpr BasicColor kBasicColors[] = {
    {1, {255, 0, 0}},   {2, {255, 255, 0}}, {3, {0, 255, 0}},           {4, {0, 255, 255}},
    {5, {0, 0, 255}},   {6, {255, 0, 255}}, {kForegroundIndex, {255, 255, 255}},
    {kForegroundIndex, {0, 0, 0}},
};

// Takes the least squared distance. The table holds all eight corners of the RGB cube, so each
// channel in effect goes to 0 or 255, whichever is nearer, and no two entries tie: (200, 90, 30)
// goes to (255, 0, 0), index 1.
int nearestBasicIndex(const Rgb& color) {
  int nearest = kForegroundIndex;
  long nearestDistance = -1;
  for (const BasicColor& basic : kBasicColors) {
    const long red = color.red - basic.rgb.red;
    const long green = color.green - basic.rgb.green;
    const long blue = color.blue - basic.rgb.blue;
    const long distance = red * red + green * green + blue * blue;
    if (nearestDistance < 0 || distance < nearestDistance) {
      nearest = basic.index;
      nearestDistance = distance;
    }
  }
  return nearest;
}

} // namespace

// Seven named colours, two greys, 24 hues in five shades each full and pale,
// and six greys.
Rgb indexColorOnLight(int index) {
  // Entry 0 is a filler that lets the index serve as the subscript.
  static constexpr std::array<Rgb, 10> kNamed{{{0, 0, 0},
                                               {255, 0, 0},
                                               {255, 255, 0},
                                               {0, 255, 0},
                                               {0, 255, 255},
                                               {0, 0, 255},
                                               {255, 0, 255},
                                               kForegroundOnLight,
                                               {128, 128, 128},
                                               {192, 192, 192}}};
  static constexpr std::array<std::uint8_t, 6> kGreys{51, 80, 105, 130, 190, 255};
  static constexpr std::array<double, 5> kShades{1.0, 0.8, 0.6, 0.5, 0.3};
  if (index >= 1 && index <= 9) return kNamed[static_cast<std::size_t>(index)];
  if (index >= 250 && index <= 255) {
    const std::uint8_t grey = kGreys[static_cast<std::size_t>(index - 250)];
    return {grey, grey, grey};
  }
  if (index >= 10 && index <= 249) {
    // The tens choose the hue in steps of 15 degrees, the last digit the shade: odd digits are
    // pale, and each pair of digits shares a brightness. Index 51 has hue 60, saturation 0.5 and
    // value 1.0, which gives (255, 255, 128).
    const int shade = index % 10;
    return fromHsv((index / 10 - 1) * 15.0, shade % 2 == 0 ? 1.0 : 0.5,
                   kShades[static_cast<std::size_t>(shade / 2)]);
  }
  // Zero, negative indexes and those above 255 end here.
  return kForegroundOnLight;
}

int layerColorIndex(const AcCmColor& color) {
  switch (color.colorMethod()) {
  case AcCmEntityColor::kByACI: {
    const int index = color.colorIndex();
    return index >= 1 && index <= 255 ? index : kForegroundIndex;
  }
  case AcCmEntityColor::kByColor:
    return nearestBasicIndex({color.red(), color.green(), color.blue()});
  default:
    return kForegroundIndex; // by layer or by block means nothing for a layer itself
  }
}

// An RGB colour must not go through layerColorIndex, which would reduce it to a basic one: pure
// white stays white here, while its index 7 would show as (70, 70, 70).
Rgb displayColor(const AcCmColor& color) {
  if (color.colorMethod() == AcCmEntityColor::kByColor) {
    return {color.red(), color.green(), color.blue()};
  }
  return indexColorOnLight(layerColorIndex(color));
}

} // namespace standin

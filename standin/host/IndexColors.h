// The drawing's index colours, shared by the DXF writer and the picture: what
// each index looks like, and which index a layer's colour is saved as.
#pragma once

#include "standin/sdk/AcCmColor.h"

#include <cstdint>

namespace standin {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  bool operator==(const Rgb&) const = default;
};

// Index 7 is the foreground colour: white on a dark background and black on
// a light one. It is what a colour that names no colour of its own (by
// layer, by block, none, an index out of range) stands for, in the saved
// drawing and in the picture alike.
constexpr int kForegroundIndex = 7;

// What an index colour looks like on the picture's light background (index
// 7 a dark grey there, so that it shows on the background); an index outside
// 1 to 255 looks like index 7.
Rgb indexColorOnLight(int index);

// The index a layer's colour is saved as: its index, or for a true colour
// the nearest of the seven basic ones (white and black both give 7).
int layerColorIndex(const AcCmColor& color);

// What a layer's colour looks like on the picture's light background.
Rgb displayColor(const AcCmColor& color);

} // namespace standin

// Colours for tests: an index colour and a true colour as the host's colour value.
#pragma once

#include "standin/sdk/AcCmColor.h"

inline AcCmColor trueColour(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  AcCmColor colour;
  colour.setRed(red);
  colour.setGreen(green);
  colour.setBlue(blue);
  return colour;
}

inline AcCmColor indexColour(Adesk::UInt16 index) {
  AcCmColor colour;
  colour.setColorIndex(index);
  return colour;
}

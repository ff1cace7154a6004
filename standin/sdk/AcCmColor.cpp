// The colour value's setters and comparison.
#include "AcCmColor.h"

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index) {
  if (index > 256) return Acad::eInvalidInput;
  method_ = AcCmEntityColor::kByACI;
  index_ = index;
  return Acad::eOk;
}

// A true colour has no index of its own here: 0. Whoever needs an index for
// it (the DXF writer) picks the nearest one itself.
Adesk::UInt16 AcCmColor::colorIndex() const {
  return method_ == AcCmEntityColor::kByACI ? index_ : 0;
}

Acad::ErrorStatus AcCmColor::setRed(Adesk::UInt8 red) {
  method_ = AcCmEntityColor::kByColor;
  red_ = red;
  return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setGreen(Adesk::UInt8 green) {
  method_ = AcCmEntityColor::kByColor;
  green_ = green;
  return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setBlue(Adesk::UInt8 blue) {
  method_ = AcCmEntityColor::kByColor;
  blue_ = blue;
  return Acad::eOk;
}

// Two colours are equal when they name the same colour: components left over
// from an earlier true colour do not count for an index colour.
bool AcCmColor::operator==(const AcCmColor& other) const {
  if (method_ != other.method_) return false;
  if (method_ == AcCmEntityColor::kByACI) return index_ == other.index_;
  return red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_;
}

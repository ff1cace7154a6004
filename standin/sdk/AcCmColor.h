// The host's colour value: a method and the colour it names.
#pragma once

#include "AcadErrorStatus.h"
#include "AdeskTypes.h"

class AcCmEntityColor {
public:
  enum ColorMethod : Adesk::UInt8 {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kNone = 0xC8,
  };
};

class AcCmColor {
public:
  // A true colour, black until a component is set.
  AcCmColor() = default;

  AcCmEntityColor::ColorMethod colorMethod() const { return method_; }
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
  Adesk::UInt16 colorIndex() const;
  Acad::ErrorStatus setRed(Adesk::UInt8 red);
  Acad::ErrorStatus setGreen(Adesk::UInt8 green);
  Acad::ErrorStatus setBlue(Adesk::UInt8 blue);
  Adesk::UInt8 red() const { return red_; }
  Adesk::UInt8 green() const { return green_; }
  Adesk::UInt8 blue() const { return blue_; }
  bool operator==(const AcCmColor& other) const;

private:
  AcCmEntityColor::ColorMethod method_ = AcCmEntityColor::kByColor;
  Adesk::UInt8 red_ = 0;
  Adesk::UInt8 green_ = 0;
  Adesk::UInt8 blue_ = 0;
  Adesk::UInt16 index_ = 7;
};

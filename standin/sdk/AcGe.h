// The host's geometry types.
#pragma once

// Holds three public coordinates, zero unless given, that set() overwrites together.
class AcGePoint3d {
public:
  AcGePoint3d() = default;
  AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  AcGePoint3d& set(double xx, double yy, double zz) {
    x = xx, y = yy, z = zz;
    return *this;
  }
  // Exact, without tolerance: an x of 0.1 + 0.2 differs from 0.3.
  bool operator==(const AcGePoint3d& other) const {
    return x == other.x && y == other.y && z == other.z;
  }

  static const AcGePoint3d kOrigin;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

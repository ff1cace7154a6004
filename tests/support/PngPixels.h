// A PNG file read back pixel by pixel by the system's own decoder: cairo on
// Linux, GDI+ on Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class PngPixels {
public:
  explicit PngPixels(const std::filesystem::path& path);
  bool isReadable() const { return readable_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel's colour as 0xRRGGBB.
  std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

private:
  bool readable_ = false;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// A picture of the drawing: its model-space faces seen from the south-east isometric direction, as PNG.
#pragma once

#include "IndexColors.h"
#include "standin/sdk/AcDb.h"

#include <string>

namespace standin {

class PictureRenderer {
public:
  static constexpr Rgb kBackground{245, 245, 245};
  static constexpr int kDefaultWidth = 1024;
  static constexpr int kDefaultHeight = 768;

  PictureRenderer() = default;
  PictureRenderer(int width, int height) : width_(width), height_(height) {}
  int width() const { return width_; }
  int height() const { return height_; }

  // Filled, shaded faces in their layers' colours with thin edges. After a
  // zoom the faces fill the picture; before one, the view shows the new
  // drawing's window. False with a reason when the file cannot be written.
  bool writePng(const AcDbDatabase& database, bool zoomed, const std::string& path,
                std::string& error) const;

private:
  bool drawAndSave(const AcDbDatabase& database, bool zoomed, const std::string& path,
                   std::string& error) const;

  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

} // namespace standin

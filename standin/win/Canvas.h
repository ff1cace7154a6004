// A picture drawn in memory and encoded as PNG: one interface, the system's
// own 2D graphics behind it (cairo on Unix, GDI+ on Windows).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace standin {

// In pixels from the picture's top left corner, y down: the pixel (i, j)
// covers i..i+1 by j..j+1.
struct CanvasPoint {
  double x, y;
};

// Each channel from 0 to 1.
struct CanvasColor {
  double red, green, blue;
};

struct CanvasLine {
  CanvasPoint from, to;
};

// Takes the next piece of the encoded file; false when it cannot.
using PngSink = std::function<bool(const char* data, std::size_t size)>;

class Canvas {
public:
  // width by height pixels of the background colour, without transparency.
  // When the system cannot make it, isValid() is false and error() says why.
  Canvas(int width, int height, const CanvasColor& background);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  bool isValid() const { return surface_ != nullptr; }
  const std::string& error() const { return error_; }

  // Fills the polygon. Sharp, each pixel whose centre lies inside takes the
  // colour; otherwise its edges are smoothed.
  void fillPolygon(const CanvasPoint* corners, int count, const CanvasColor& color, bool sharp);
  // Draws each line, smoothed, width pixels wide, with flat ends.
  void strokeLines(const CanvasLine* lines, int count, const CanvasColor& color, double width);

  // Encodes the picture as PNG (8-bit RGB) and hands it to sink; false when
  // the encoder fails, with its reason in error, or when sink refuses.
  bool writePng(const PngSink& sink, std::string& error) const;

private:
  struct Surface; // the system's picture and what draws on it
  std::unique_ptr<Surface> surface_;
  std::string error_;
};

} // namespace standin

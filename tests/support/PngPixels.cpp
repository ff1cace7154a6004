// PNG files decoded with cairo, or on Windows with GDI+.
#include "PngPixels.h"

#ifdef _WIN32
#include "standin/win/GdiPlus.h"

#include <memory>

// Decodes the whole image in the constructor into one row-major vector, through GDI+ on Windows
// and cairo elsewhere. If decoding fails, the size stays 0 by 0 with no pixels and isReadable()
// false. Callers check that before at(), which does no bounds check.
PngPixels::PngPixels(const std::filesystem::path& path) {
  const Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return;
  {
    // The inner block destroys the bitmap before GdiplusShutdown, which must not run while GDI+
    // objects are still alive.
    Gdiplus::Bitmap bitmap(path.c_str());
    Gdiplus::BitmapData data{};
    const Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()),
                            static_cast<INT>(bitmap.GetHeight()));
    if (bitmap.GetLastStatus() == Gdiplus::Ok &&
        bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) ==
            Gdiplus::Ok) {
      width_ = all.Width;
      height_ = all.Height;
      pixels_.resize(static_cast<std::size_t>(width_) * height_);
      for (int y = 0; y < height_; ++y) {
        // Stride counts bytes from row to row, may include padding and can be negative, hence the
        // signed offset from Scan0.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const char*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride);
        for (int x = 0; x < width_; ++x)
          pixels_[static_cast<std::size_t>(y) * width_ + x] = row[x] & 0xFFFFFF;
      }
      bitmap.UnlockBits(&data);
      readable_ = true;
    }
  }
  Gdiplus::GdiplusShutdown(token);
}
#else
#include <cairo.h>

#include <memory>

PngPixels::PngPixels(const std::filesystem::path& path) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  // On failure cairo returns a surface in an error state, not null, so the status has to be asked.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_flush(surface.get());
  width_ = cairo_image_surface_get_width(surface.get());
  height_ = cairo_image_surface_get_height(surface.get());
  pixels_.resize(static_cast<std::size_t>(width_) * height_);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height_; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // The mask clears the top byte: 0xFF102030 is stored as 0x102030.
    for (int x = 0; x < width_; ++x)
      pixels_[static_cast<std::size_t>(y) * width_ + x] = row[x] & 0xFFFFFF;
  }
  readable_ = true;
}
#endif

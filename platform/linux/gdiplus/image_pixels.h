#pragma once

#include "platform/linux/gdiplus/api/images.h"
#include "platform/linux/raster/surface.h"

namespace tervane::platform {

Pixel premultiplied(Pixel straight);

/// The pixels of a GDI+ image. Cairo needs colours multiplied by their alpha, which loses precision, so
/// they are kept that way only while something may draw on them.
class ImagePixels {
 public:
  ImagePixels(Surface surface, Gdiplus::PixelFormat format) : surface_(std::move(surface)), format_(format) {}

  Surface& surface() { return surface_; }
  int width() const { return surface_.width(); }
  int height() const { return surface_.height(); }
  Gdiplus::PixelFormat format() const { return format_; }
  bool hasAlpha() const { return format_ == PixelFormat32bppARGB || format_ == PixelFormat32bppPARGB; }

  /// These give and take straight colours, however they are kept.
  void read(int x, int y, int count, Pixel* out) const;
  void write(int x, int y, Pixel pixel);

  /// Says that all pixels are zero, which spares beginDrawing() a pass over them.
  void markBlank() { blank_ = true; }
  void beginDrawing();
  void endDrawing();

 private:
  bool isPremultiplied() const { return format_ == PixelFormat32bppPARGB || (hasAlpha() && painters_ > 0); }
  template <Pixel (*convert)(Pixel)>
  void convertAll();

  Surface surface_;
  Gdiplus::PixelFormat format_;
  int painters_ = 0;
  bool blank_ = false;
};

}  // namespace tervane::platform

#pragma once

#include <cairo.h>

#include <memory>

#include "platform/linux/raster/surface.h"

namespace tervane::platform {

struct CairoDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};

template <class T>
using Cairo = std::unique_ptr<T, CairoDeleter>;

/// Shares the pixels of `surface`. With `hasAlpha` they are premultiplied, else their top byte is ignored.
inline Cairo<cairo_surface_t> cairoSurfaceOf(const Surface& surface, bool hasAlpha) {
  return Cairo<cairo_surface_t>(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(surface.row(0)), hasAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
      surface.width(), surface.height(), static_cast<int>(surface.stride() * ptrdiff_t{sizeof(Pixel)})));
}

/// Cairo on a surface for the length of one drawing call. An error puts a Cairo context out of action for
/// good, and a window may change its size, so none is kept for longer.
class Canvas {
 public:
  Canvas(const Surface& surface, bool hasAlpha, const RECT& clip)
      : context_(cairo_create(cairoSurfaceOf(surface, hasAlpha).get())) {
    const RECT area = isEmpty(clip) ? RECT{} : clip;
    cairo_rectangle(*this, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_clip(*this);
  }

  operator cairo_t*() const { return context_.get(); }

  void setColour(Pixel straight) {
    const auto channel = [&](int shift) { return (straight >> shift & 0xFF) / 255.0; };
    cairo_set_source_rgba(*this, channel(16), channel(8), channel(0), channel(24));
  }

  bool ok() const { return cairo_status(*this) == CAIRO_STATUS_SUCCESS; }

 private:
  Cairo<cairo_t> context_;
};

}  // namespace tervane::platform

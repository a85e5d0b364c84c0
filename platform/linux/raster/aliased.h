#pragma once

// Aliased shapes. Each sets a pixel at most once, so that XOR shows all of it, and takes time in proportion
// to its visible part, however far outside its corners lie.

#include <span>

#include "platform/linux/raster/surface.h"

namespace tervane::platform {

/// How a shape changes a pixel: every mix of a colour with what is there has this form.
struct Ink {
  Pixel keep = ~Pixel{0};
  Pixel flip = 0;

  void apply(Pixel& pixel) const { pixel = (pixel & keep) ^ flip; }
};

/// Coordinates must lie within this distance of the origin.
inline constexpr LONG kMaxRasterCoordinate = 1 << 29;

class Raster {
 public:
  Raster(const Surface& surface, const RECT& clip)
      : surface_(surface), clip_(intersection(clip, surface.bounds())) {}

  /// Null outside the clip rectangle.
  Pixel* at(int64_t x, int64_t y) const;

  void fillRect(const RECT& rect, Ink ink) const;

  /// One pixel wide, without its end point. `dashes` holds the lengths of marks and gaps in turn.
  void thinLine(POINT from, POINT to, std::span<const uint8_t> dashes, Ink mark, Ink gap) const;
  /// With round ends.
  void wideLine(POINT from, POINT to, int width, Ink ink) const;

  /// By the even-odd rule; pixels on the right and bottom edges stay out.
  void fillPolygon(std::span<const POINT> corners, Ink ink) const;

  /// The ellipse within `box`, whose outer `rimWidth` pixels get the ink `rim`.
  void ellipse(const RECT& box, int rimWidth, Ink rim, Ink inside) const;

 private:
  /// The pixels with left <= x < right.
  void fillSpan(int y, double left, double right, Ink ink) const;

  const Surface& surface_;
  RECT clip_;
};

}  // namespace tervane::platform

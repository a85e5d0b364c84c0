#pragma once

#include <cmath>
#include <cstdint>

#include "foundation/numeric.h"

namespace tervane::view {

/// y counts downwards.
struct Pixel {
  int32_t x = 0, y = 0;
  bool operator==(const Pixel&) const = default;
};

/// Two corners in the order in which they were given.
struct PixelSpan {
  Pixel from, to;
};

struct PixelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;

  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  /// The right and bottom edges lie outside.
  bool contains(Pixel p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

/// No coordinate lies further from 0, so the sum or difference of two never overflows.
inline constexpr int32_t kFarthestPixel = 1'000'000'000;

/// The nearest whole pixel, a half rounding up. NaN is as far away as can be.
inline int32_t roundToPixel(double value) {
  if (!(value < kFarthestPixel)) return kFarthestPixel;
  return value > -kFarthestPixel ? roundTo(value) : -kFarthestPixel;
}

}  // namespace tervane::view

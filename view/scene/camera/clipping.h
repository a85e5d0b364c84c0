#pragma once

#include <optional>

#include "geometry/core/math/vec3.h"
#include "view/scene/pixels.h"

namespace tervane::view {

/// The area in which the painters draw. Points are unrounded pixels; the edges belong to it.
struct ClipRect {
  bool contains(Vec3 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  bool contains(Pixel p) const {
    return contains(Vec3{static_cast<double>(p.x), static_cast<double>(p.y), 0});
  }

  /// The part of a segment within, its left end first; empty if there is none or an end is not finite.
  std::optional<PixelSpan> clip(Vec3 a, Vec3 b) const;

  double left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace tervane::view

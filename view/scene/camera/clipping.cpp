/*
 * Cuts a segment to the rectangle, first at the left and right edges and then at the top and
 * bottom, and rounds the ends to pixels only after that.
 */
#include "view/scene/camera/clipping.h"

namespace tervane::view {

std::optional<PixelSpan> ClipRect::clip(Vec3 a, Vec3 b) const {
  constexpr double kVerticalWidth = 0.4;
  if (!isFinite(flattened(b - a))) return std::nullopt;
  if (b.x < a.x) std::swap(a, b);
  const auto missesVertically = [&] { return std::max(a.y, b.y) < top || std::min(a.y, b.y) > bottom; };
  if (b.x < left || a.x > right || missesVertically()) return std::nullopt;

  const auto withinRows = [&](double y) { return std::min(std::max(y, top), bottom); };
  // So steep a segment is made exactly vertical, which keeps the slope from being divided by a
  // width near zero.
  if (b.x - a.x < kVerticalWidth) {
    a.y = withinRows(a.y);
    b = {a.x, withinRows(b.y)};
  } else {
    const double slope = (b.y - a.y) / (b.x - a.x);
    if (a.x < left) a = {left, a.y + (left - a.x) * slope};
    if (b.x > right) b = {right, b.y + (right - b.x) * slope};
    // What is left may pass outside a corner.
    if (missesVertically()) return std::nullopt;
    for (Vec3* end : {&a, &b}) {
      // A level segment that got this far lies within the rows and is left alone, so the division
      // by the slope never meets zero.
      const double y = withinRows(end->y);
      if (y != end->y) *end = {std::min(std::max(end->x + (y - end->y) / slope, left), right), y};
    }
  }
  return PixelSpan{{roundToPixel(a.x), roundToPixel(a.y)}, {roundToPixel(b.x), roundToPixel(b.y)}};
}

}  // namespace tervane::view

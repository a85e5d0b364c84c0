/*
 * Cuts segments and polygons down to a rectangle widened by a margin, working in pixels. Both
 * functions measure how deep the end points lie inside each of the four borders, and find
 * crossings from the ratio of these depths. A segment is answered as shares of its length, so that
 * the caller can tell how much was cut off its start, while a polygon comes back as new corners.
 */
#include "platform/linux/gdiplus/clipping.h"

#include <algorithm>
#include <array>

namespace tervane::platform {
namespace {

// A line with a unit normal pointing inwards, so depths are distances in pixels. With a right edge
// of 100 and a margin of 2, x = 110 has the depth 102 - 110 = -8.
struct Border {
  double inwardX, inwardY, offset;

  /// Negative outside.
  double depthOf(Position point) const { return point.x * inwardX + point.y * inwardY + offset; }
};

std::array<Border, 4> bordersOf(const RECT& area, double margin) {
  return {{{1, 0, margin - area.left},
           {0, 1, margin - area.top},
           {-1, 0, margin + area.right},
           {0, -1, margin + area.bottom}}};
}

}  // namespace

std::optional<Stretch> clipSegment(Position from, Position to, const RECT& area, double margin) {
  Stretch inside{0, 1};
  for (const Border& border : bordersOf(area, margin)) {
    const double first = border.depthOf(from);
    const double second = border.depthOf(to);
    if (first < 0 && second < 0) return std::nullopt;
    // Exactly one end is outside here, so the divisor is not zero. Depths of -50 and 50 give -50 /
    // -100 = 0.5, and the first half is dropped.
    if (first < 0) inside.start = std::max(inside.start, first / (first - second));
    if (second < 0) inside.end = std::min(inside.end, first / (first - second));
  }
  // A segment that passes a corner of the area diagonally can cross two borders without ever being
  // inside both, which leaves its start behind its end.
  if (inside.start > inside.end) return std::nullopt;
  return inside;
}

std::vector<Position> clipPolygon(std::vector<Position> corners, const RECT& area, double margin) {
  std::vector<Position> kept;
  // Each border cuts what the one before has left. An edge contributes its first corner if that is
  // inside, then its crossing, which keeps the corners in order.
  for (const Border& border : bordersOf(area, margin)) {
    kept.clear();
    for (size_t i = 0; i < corners.size(); ++i) {
      const Position from = corners[i];
      const Position to = corners[(i + 1) % corners.size()];
      const double first = border.depthOf(from);
      const double second = border.depthOf(to);
      if (first >= 0) kept.push_back(from);
      if ((first < 0) != (second < 0)) kept.push_back(from.towards(to, first / (first - second)));
    }
    corners.swap(kept);
  }
  return corners;
}

}  // namespace tervane::platform

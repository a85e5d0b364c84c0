/*
 * Turns shapes into pixels within a clip rectangle that the constructor has already cut to the
 * surface. Wide lines, polygons and ellipses work out where each row enters and leaves the shape
 * and pass these positions to `fillSpan`, which rounds and clips them sideways but relies on its
 * callers for a valid row. Thin lines step along their longer axis instead and ask `at` for each
 * pixel.
 */
#include "platform/linux/raster/aliased.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace tervane::platform {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Starts inside out, so that a row which nothing touches has left > right, and `fillSpan` drops it
// before converting the infinities to integers.
struct Span {
  double left = kInfinity;
  double right = -kInfinity;

  void include(double x) {
    left = std::min(left, x);
    right = std::max(right, x);
  }
};

// The lengths must not add up to zero. With {3, 1}, step 7 leaves a rest of 3, which uses up the
// mark and lands on entry 1, a gap.
bool isMark(std::span<const uint8_t> dashes, int64_t step) {
  if (dashes.empty()) return true;
  int64_t rest = step % std::accumulate(dashes.begin(), dashes.end(), 0);
  size_t index = 0;
  while (rest >= dashes[index]) rest -= dashes[index++];
  return index % 2 == 0;
}

/// numerator / denominator (positive) to the nearest whole number, a tie going to the lower.
int64_t nearestOrLower(int64_t numerator, int64_t denominator) {
  // Division rounds towards zero, so a negative remainder takes off one more. For 1/2, 3 / 4 gives
  // 0; for -1/2, -1 / 4 gives 0, less one is -1.
  const int64_t raised = 2 * numerator + denominator - 1;
  return raised / (2 * denominator) - (raised % (2 * denominator) < 0 ? 1 : 0);
}

void includeCrossing(Span& span, double y, double x1, double y1, double x2, double y2) {
  // An end on the row counts as above it, so an outline passing through a corner crosses once, and
  // a horizontal edge, which would divide by zero, never does.
  if ((y1 <= y) != (y2 <= y)) span.include(x1 + (y - y1) * (x2 - x1) / (y2 - y1));
}

void includeDisc(Span& span, double y, POINT centre, double radius) {
  const double height = y - centre.y;
  if (height < -radius || height >= radius) return;
  const double half = std::sqrt(radius * radius - height * height);
  span.include(centre.x - half);
  span.include(centre.x + half);
}

/// Half the chord of an ellipse at `height` above its centre.
double halfChord(double radiusX, double radiusY, double height) {
  if (radiusX <= 0 || std::abs(height) >= radiusY) return 0;
  return radiusX * std::sqrt(1 - height * height / (radiusY * radiusY));
}

}  // namespace

Pixel* Raster::at(int64_t x, int64_t y) const {
  const bool inside = x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom;
  return inside ? surface_.row(static_cast<int>(y)) + x : nullptr;
}

void Raster::fillSpan(int y, double left, double right, Ink ink) const {
  // 2.5 to 5 gives pixels 3 and 4, and a span from 5 goes on from there, so neighbours neither
  // overlap nor leave a hole.
  left = std::ceil(std::max<double>(left, clip_.left));
  right = std::ceil(std::min<double>(right, clip_.right));
  if (left >= right) return;
  for (Pixel& pixel : std::span(surface_.row(y) + static_cast<int>(left), static_cast<size_t>(right - left)))
    ink.apply(pixel);
}

void Raster::fillRect(const RECT& rect, Ink ink) const {
  const RECT area = intersection(rect, clip_);
  for (int y = area.top; y < area.bottom; ++y) fillSpan(y, area.left, area.right, ink);
}

void Raster::thinLine(POINT from, POINT to, std::span<const uint8_t> dashes, Ink mark, Ink gap) const {
  const int64_t dx = int64_t{to.x} - from.x;
  const int64_t dy = int64_t{to.y} - from.y;
  const bool steep = std::abs(dy) > std::abs(dx);
  const int64_t length = std::abs(steep ? dy : dx);
  const int64_t direction = (steep ? dy : dx) < 0 ? -1 : 1;
  const int64_t start = steep ? from.y : from.x;

  // The steps at which the line meets the clip edges. From x = -1000 to 1000 with a clip of 0 to
  // 100, only steps 1000 to 1100 are visited, and `at` refuses the last. Steps count from the true
  // start, so clipping does not shift the dashes.
  const int64_t stepToLow = direction * ((steep ? clip_.top : clip_.left) - start);
  const int64_t stepToHigh = direction * ((steep ? clip_.bottom : clip_.right) - start);
  const int64_t first = std::max<int64_t>(0, std::min(stepToLow, stepToHigh));
  const int64_t last = std::min(length - 1, std::max(stepToLow, stepToHigh));
  for (int64_t step = first; step <= last; ++step) {
    const int64_t along = start + direction * step;
    // A line of no length has no steps, so this never divides by zero.
    const int64_t aside = nearestOrLower(step * (steep ? dx : dy), length);
    if (Pixel* pixel = steep ? at(from.x + aside, along) : at(along, from.y + aside))
      (isMark(dashes, step) ? mark : gap).apply(*pixel);
  }
}

void Raster::wideLine(POINT from, POINT to, int width, Ink ink) const {
  const double radius = width / 2.0;
  const double length = std::max(1.0, std::hypot(to.x - from.x, to.y - from.y));
  const double sideX = (from.y - to.y) * radius / length;
  const double sideY = (to.x - from.x) * radius / length;

  const int top = std::max(clip_.top, std::min(from.y, to.y) - width);
  const int bottom = std::min(clip_.bottom, std::max(from.y, to.y) + width);
  for (int y = top; y < bottom; ++y) {
    // The shape is convex, so its outermost points give the whole row as one span, and no pixel
    // gets the ink twice where discs and sides overlap.
    Span span;
    includeDisc(span, y, from, radius);
    includeDisc(span, y, to, radius);
    includeCrossing(span, y, from.x + sideX, from.y + sideY, to.x + sideX, to.y + sideY);
    includeCrossing(span, y, from.x - sideX, from.y - sideY, to.x - sideX, to.y - sideY);
    fillSpan(y, span.left, span.right, ink);
  }
}

// `corners` must not be empty. The outline is closed, so each row has an even number of crossings,
// which pair up once sorted.
void Raster::fillPolygon(std::span<const POINT> corners, Ink ink) const {
  const auto [highest, lowest] =
      std::minmax_element(corners.begin(), corners.end(), [](POINT a, POINT b) { return a.y < b.y; });
  std::vector<double> crossings;
  for (int y = std::max(clip_.top, highest->y); y < std::min(clip_.bottom, lowest->y); ++y) {
    crossings.clear();
    POINT from = corners.back();
    for (const POINT to : corners) {
      if ((from.y <= y) != (to.y <= y))
        crossings.push_back(from.x + static_cast<double>(y - from.y) * (to.x - from.x) / (to.y - from.y));
      from = to;
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) fillSpan(y, crossings[i], crossings[i + 1], ink);
  }
}

void Raster::ellipse(const RECT& box, int rimWidth, Ink rim, Ink inside) const {
  const double radiusX = (static_cast<double>(box.right) - box.left) / 2;
  const double radiusY = (static_cast<double>(box.bottom) - box.top) / 2;
  // Pixel centres lie at whole coordinates: a box from 0 to 4 has its centre at 1.5, and its top
  // row gets pixels 1 and 2.
  const double centreX = box.left + radiusX - 0.5;
  const double centreY = box.top + radiusY - 0.5;
  for (int y = std::max(clip_.top, box.top); y < std::min(clip_.bottom, box.bottom); ++y) {
    const double outer = halfChord(radiusX, radiusY, y - centreY);
    const double inner = halfChord(radiusX - rimWidth, radiusY - rimWidth, y - centreY);
    fillSpan(y, centreX - outer, centreX - inner, rim);
    fillSpan(y, centreX - inner, centreX + inner, inside);
    fillSpan(y, centreX + inner, centreX + outer, rim);
  }
}

}  // namespace tervane::platform

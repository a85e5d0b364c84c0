/*
 * Measures polygons seen from above and tests points, segments and other polygons against them.
 * Point location carries the larger tests: the overlap test asks it about corners before comparing
 * edges, and the length inside cuts a segment at the border and asks it about the middle of the
 * stretches. Corner removal stands apart and works in place on the caller's points. Touching and
 * straightness are judged by the shared tolerances(), so a change there shifts the results.
 */
#include "geometry/core/polygons/measures.h"

#include <vector>

#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"

namespace tervane {
namespace {

constexpr double kNoRun = 1e-10;
constexpr double kCosOneDegree = 0.9998476951563913;

Vec3 cornerAfter(std::span<const Vec3> polygon, size_t i) {
  return polygon[i + 1 < polygon.size() ? i + 1 : 0];
}
Vec3 cornerBefore(std::span<const Vec3> polygon, size_t i) { return i > 0 ? polygon[i - 1] : polygon.back(); }

bool areApartXy(const PointBounds& a, const PointBounds& b, double margin) {
  return a.low.x > b.high.x + margin || b.low.x > a.high.x + margin || a.low.y > b.high.y + margin ||
         b.low.y > a.high.y + margin;
}

// The box test spares most edges a square root.
bool touchesEdgeXy(Vec3 p, Vec3 a, Vec3 b) {
  // The box is widened by twice the tolerance, so close cases are left to positionOnSegmentXy.
  return !areApartXy({p, p}, {minimum(a, b), maximum(a, b)}, 2 * std::abs(tolerances().point)) &&
         positionOnSegmentXy(a, b, p) != SegmentPosition::kOff;
}

bool hasCornerInside(std::span<const Vec3> corners, std::span<const Vec3> polygon) {
  return std::ranges::any_of(corners, [&](Vec3 p) { return locateXy(p, polygon) == Location::kInside; });
}

bool crossesBorder(Vec3 start, Vec3 end, std::span<const Vec3> polygon) {
  for (size_t i = 0; i < polygon.size(); ++i) {
    const SegmentCrossing crossing = crossSegmentsXy(start, end, polygon[i], cornerAfter(polygon, i), true);
    if (crossing.outcome == SegmentCrossing::kOnBoth) return true;
  }
  return false;
}

struct Cut {
  double along;
  Vec3 point;
};

// The segment's ends and its distinct crossings with the border, in order.
std::vector<Cut> cutsByBorder(Vec3 start, Vec3 end, std::span<const Vec3> polygon) {
  std::vector<Cut> cuts = {{0, start}, {distance(start, end), end}};
  for (size_t i = 0; i < polygon.size(); ++i) {
    const SegmentCrossing crossing = crossSegmentsXy(start, end, polygon[i], cornerAfter(polygon, i));
    if (crossing.outcome != SegmentCrossing::kOnBoth || !crossing.point) continue;
    const double along = distance(start, *crossing.point);
    // Both ends are listed from the start, so a crossing at an end adds no cut, and a border
    // corner met through two edges is entered once.
    const auto isSame = [&](const Cut& cut) { return std::abs(cut.along - along) <= tolerances().point; };
    if (std::ranges::any_of(cuts, isSame)) continue;
    const auto later = std::ranges::find_if(cuts, [&](const Cut& cut) { return cut.along > along; });
    cuts.insert(later, {along, *crossing.point});
  }
  return cuts;
}

std::span<Vec3> withoutRepeats(std::span<Vec3> polygon) {
  size_t count = std::unique(polygon.begin(), polygon.end(), coincideXy) - polygon.begin();
  // std::unique does not compare the last point with the first; count > 1 keeps a lone point from
  // being dropped as its own repeat.
  if (count > 1 && coincideXy(polygon[0], polygon[count - 1])) --count;
  return polygon.first(count);
}

enum class Corner { kReal, kStraight, kSpike };

Corner classifyCorner(std::span<const Vec3> polygon, size_t i) {
  const Vec3 before = cornerBefore(polygon, i), after = cornerAfter(polygon, i);
  const Vec3 incoming = headingXy(before, polygon[i]).unit;
  const double cosine = dot(incoming, headingXy(polygon[i], after).unit);
  if (cosine < -kCosOneDegree) return Corner::kSpike;
  // The cosine alone would let long edges drift: 1 degree over 100 units is about 1.7 units
  // sideways. So the incoming direction is also run on as far as `after` is from `before`, and
  // must end close to it.
  const Vec3 straightOn = before + distanceXy(before, after) * incoming;
  const bool isStraight =
      cosine > kCosOneDegree && lengthSquaredXy(after - straightOn) <= tolerances().pointSquared / 2;
  return isStraight ? Corner::kStraight : Corner::kReal;
}

}  // namespace

double directionAngleXy(Vec3 from, Vec3 to) {
  const Vec3 way = to - from;
  if (std::abs(way.x) < kNoRun) return way.y >= 0 ? kHalfPi : -kHalfPi;
  // atan covers the right half plane, so ways to the left gain half a turn: (-1, -1) gives kPi / 4
  // here and 5/4 kPi in the end.
  const double angle = std::atan(way.y / way.x);
  if (way.x < 0) return angle + kPi;
  return angle < 0 ? angle + kTwoPi : angle;
}

// Taken about the first corner, since map coordinates would drown a small polygon's area in rounding.
double signedAreaXy(std::span<const Vec3> polygon) {
  double sum = 0;
  for (size_t i = 2; i < polygon.size(); ++i)
    sum += crossXy(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
  return sum / 2;
}

PointBounds boundsOf(std::span<const Vec3> points) {
  if (points.empty()) return {};
  PointBounds bounds{points[0], points[0]};
  for (const Vec3& p : points) bounds = {minimum(bounds.low, p), maximum(bounds.high, p)};
  return bounds;
}

Vec3 centroidXy(std::span<const Vec3> polygon) {
  Vec3 sum;
  for (const Vec3& p : polygon) sum += p;
  const Vec3 mean = sum / static_cast<double>(polygon.size());
  return {static_cast<float>(mean.x), static_cast<float>(mean.y), 0};
}

Location locateXy(Vec3 p, std::span<const Vec3> polygon) {
  if (polygon.size() < 3) return Location::kOutside;
  int winding = 0;
  Vec3 previous = polygon.back();
  for (const Vec3& corner : polygon) {
    // Comes before the winding step, which needs a point that is not on the edge.
    if (touchesEdgeXy(p, previous, corner)) return Location::kOnBorder;
    winding += windingStepXy(previous, corner, p);
    previous = corner;
  }
  return winding != 0 ? Location::kInside : Location::kOutside;
}

bool polygonsOverlapXy(std::span<const Vec3> a, std::span<const Vec3> b) {
  if (areApartXy(boundsOf(a), boundsOf(b), 0)) return false;
  if (hasCornerInside(a, b) || hasCornerInside(b, a)) return true;
  // Two bars laid as a plus sign have no corner inside each other, so the edges are compared too.
  for (size_t i = 0; i < a.size(); ++i) {
    if (crossesBorder(a[i], cornerAfter(a, i), b)) return true;
  }
  return false;
}

std::optional<double> lengthInsideXy(Vec3 start, Vec3 end, std::span<const Vec3> polygon) {
  // A segment seen end-on has no stretch to cut in plan, so its start decides for its whole length
  // in space.
  if (distanceXy(start, end) < tolerances().point) {
    if (locateXy(start, polygon) == Location::kOutside) return std::nullopt;
    return distance(start, end);
  }
  const std::vector<Cut> cuts = cutsByBorder(start, end, polygon);
  std::optional<double> inside;
  for (size_t i = 1; i < cuts.size(); ++i) {
    const Vec3 from = cuts[i - 1].point, to = cuts[i].point;
    // The cuts lie where the border is crossed, so the midpoint stands for its stretch: cuts at 0,
    // 4, 7 and 10 with the middle stretch inside give 3.
    if (locateXy(midpoint(from, to), polygon) != Location::kOutside) {
      inside = inside.value_or(0) + distance(from, to);
    }
  }
  return inside;
}

size_t removeDummyPointsXy(std::span<Vec3> polygon) {
  polygon = withoutRepeats(polygon);
  size_t i = 0;
  while (polygon.size() >= 3 && i < polygon.size()) {
    const Corner corner = classifyCorner(polygon, i);
    if (corner == Corner::kReal) {
      ++i;
      continue;
    }
    std::copy(polygon.begin() + i + 1, polygon.end(), polygon.begin() + i);
    polygon = polygon.first(polygon.size() - 1);
    // Removing the tip B from A, B, A leaves A twice in a row, which would give classifyCorner an
    // edge without direction.
    if (corner == Corner::kSpike) polygon = withoutRepeats(polygon);
    // The neighbours now have a new edge, so corners already passed are judged again; the loop
    // ends because a point is lost before each restart.
    i = 0;
  }
  return polygon.size();
}

}  // namespace tervane

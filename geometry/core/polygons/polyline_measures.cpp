/*
 * Measures along open polylines and builds lines beside them. Stations are found by walking the
 * segments in order and carry the unit direction at their point. The offset shifts a line within
 * the plane of a given normal and joins neighbouring shifted segments where they meet. A band is
 * built in the XY plane instead: each point and its neighbours give a left and a right corner, and
 * the outline strings these together.
 */
#include "geometry/core/polygons/polyline_measures.h"

#include "geometry/core/math/lines/nearest.h"

namespace tervane {
namespace {

// Corners outside these angles reverse or run straight on, and have no mitre.
constexpr double kSharpestMitre = kPi / 1800;
// Pi less the 0.1 degree of kSharpestMitre.
constexpr double kFlattestMitre = 3.139847324337796;

// A neighbour straight above, below or on `p` shows no direction in the plan.
std::optional<Vec3> planDirection(Vec3 p, std::optional<Vec3> neighbour) {
  if (!neighbour) return std::nullopt;
  const Heading way = headingXy(p, *neighbour);
  return way.distance != 0 ? std::optional(way.unit) : std::nullopt;
}

// From a point of a band's centre line to its left edge.
Vec3 toLeftEdge(std::optional<Vec3> back, std::optional<Vec3> ahead, double halfWidth) {
  if (!back) return ahead ? halfWidth * unitCross(kAxisZ, *ahead) : Vec3();
  // `back` points against the line's course, so the factors stand in the opposite order to those
  // for `ahead`. Both give the left side: for a line along +X, each yields +Y.
  const Vec3 left = unitCross(*back, kAxisZ);
  const double angle = ahead ? angleBetween(*back, *ahead) : kPi;
  if (angle < kSharpestMitre || angle > kFlattestMitre) return halfWidth * left;
  const Vec3 mitre = bisector(*back, *ahead);
  // The bisector lies inside the bend, which may be on the right, hence the change of sign. At a
  // right angle the divisor is cos(45 degrees), so a half width of 1 gives a mitre of about 1.414.
  return halfWidth / std::cos(kHalfPi - angle / 2) * (dot(left, mitre) < 0 ? -mitre : mitre);
}

}  // namespace

double polylineLength(std::span<const Vec3> line) {
  double sum = 0;
  for (size_t i = 1; i < line.size(); ++i) sum += distance(line[i - 1], line[i]);
  return sum;
}

Station nearestStation(std::span<const Vec3> line, Vec3 p) {
  if (line.empty()) return {};
  Station best{line[0], kAxisX, true};
  double least = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    const Vec3 nearest = nearestOnSegment(line[i - 1], line[i], p).point;
    const double gap = distance(p, nearest);
    // The first segment always replaces the starting value, whose `least` of 0 is no real
    // distance. On a tie the earlier segment stays.
    if (i > 1 && !(gap < least)) continue;
    least = gap;
    best = {nearest, direction(line[i - 1], line[i]), true};
  }
  return best;
}

Station stationAt(std::span<const Vec3> line, double along) {
  if (line.size() < 2) return {};
  const double tolerance = tolerances().point;
  double walked = 0;
  Vec3 incoming;
  for (size_t i = 1; i < line.size(); ++i) {
    const Vec3 from = line[i - 1];
    const Heading way = heading(from, line[i]);
    // Within the tolerance of a corner the corner itself is returned, with the bisector of both
    // directions. A negative distance gives the first point, as found.
    if (walked + tolerance > along) return {from, i == 1 ? way.unit : bisector(incoming, way.unit), true};
    // Stops short of the segment's end by the tolerance, leaving that stretch to the next round.
    // With segments of 10 and 5, a distance of 10 is answered as the corner, not as the end of the
    // first segment.
    if (walked + way.distance - tolerance > along) {
      return {movedToward(from, line[i], along - walked), way.unit, true};
    }
    walked += way.distance;
    incoming = way.unit;
  }
  return {line.back(), incoming, walked + tolerance > along};
}

size_t offsetPolyline(std::span<const Vec3> line, Vec3 normal, Vec3 reference, double offset,
                      std::span<Vec3> out) {
  if (line.size() < 2) return 0;
  // The sense of `up` chooses the side.
  Vec3 up = normalized(normal);
  Vec3 from = line[0], shiftedEnd = line[0], incoming;
  size_t count = 0;
  for (const Vec3 to : line.subspan(1)) {
    const Heading way = heading(from, to);
    // `from` stays in place, so a series of tiny steps adds up until it is long enough to count as
    // one segment.
    if (way.distance < tolerances().point || way.distance == 0) continue;
    // Decided once, at the first segment kept. Turning `up` again later would make the line change
    // sides.
    if (count == 0 && angleBetween(cross(up, way.unit), reference) > kHalfPi) up = -up;
    const Vec3 shift = offset * unitCross(up, way.unit);
    // `out` may be `line` itself: `count` is always lower than the index of `to`, so only points
    // already read are overwritten.
    out[count] = count == 0
                     ? from + shift
                     : nearestOnLineToLine(shiftedEnd, incoming, from + shift, way.unit).value_or(shiftedEnd);
    ++count;
    from = to;
    shiftedEnd = to + shift;
    incoming = way.unit;
  }
  out[count] = shiftedEnd;
  return count + 1;
}

BandCorners bandCornersXy(std::optional<Vec3> previous, Vec3 p, std::optional<Vec3> next, double width) {
  if (width < tolerances().point) return {p, p};
  const Vec3 toLeft = toLeftEdge(planDirection(p, previous), planDirection(p, next), width / 2);
  return {p + toLeft, p - toLeft};
}

size_t bandOutlineXy(std::span<const Vec3> line, double width, std::span<Vec3> out) {
  const size_t n = line.size();
  if (n < 2) return 0;
  // For the first point, i - 1 wraps round to the largest size_t, which fails the test and gives
  // no neighbour.
  const auto pointAt = [&](size_t i) { return i < n ? std::optional(line[i]) : std::nullopt; };
  for (size_t i = 0; i < n; ++i) {
    const BandCorners corners = bandCornersXy(pointAt(i - 1), line[i], pointAt(i + 1), width);
    out[i] = corners.right;
    // Left corners fill the array from its end, so the outline goes out along the right and back
    // along the left. For three points, the rights are at 0, 1, 2 and their lefts at 5, 4, 3.
    out[2 * n - 1 - i] = corners.left;
  }
  return 2 * n;
}

}  // namespace tervane

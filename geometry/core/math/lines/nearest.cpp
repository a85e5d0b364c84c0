/*
 * Finds nearest points and distances between points, lines and segments. Several distance
 * functions first find a nearest point and then measure from it. Questions about two lines end in
 * approachLine(), which nearestOnLineToLine() asks with a gap of 0, and the segment functions then
 * hold the answer between the ends. Directions named `unit` must have length 1, since projections
 * on them are not divided by a length. The adjustable tolerances are read anew at each call.
 */
#include "geometry/core/math/lines/nearest.h"

namespace tervane {
namespace {

// Squared sine below which a point counts as on the line: 1000 along and 0.005 beside it gives
// 2.5e-11, so the distance is 0.
constexpr double kParallelSineSquared = 1e-10;
constexpr double kShortestSegment = 1e-5;
constexpr double kParallelLinesCosine = 0.9999984769133;  // 0.1 degree
constexpr double kLeastCosineToFoot = 0.0001;

// The point of segment a nearest to segment b, given that an end of one of them is involved.
Vec3 nearestByEnds(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2) {
  struct Pair {
    Vec3 onA, onB;
  };
  const Pair pairs[] = {{nearestOnSegment(a1, a2, b1).point, b1},
                        {nearestOnSegment(a1, a2, b2).point, b2},
                        {a1, nearestOnSegment(b1, b2, a1).point},
                        {a2, nearestOnSegment(b1, b2, a2).point}};
  // The first of equal pairs wins. For a from (0,0,0) to (10,0,0) and b from (2,1,0) to (5,1,0),
  // both ends of b are 1 away and the result is (2,0,0).
  return std::ranges::min(pairs, {}, [](const Pair& pair) { return lengthSquared(pair.onB - pair.onA); }).onA;
}

}  // namespace

double distanceToLine(Vec3 p, Vec3 linePoint, Vec3 unit) {
  const Heading toP = heading(linePoint, p);
  const double cosine = dot(toP.unit, unit);
  const double sineSquared = 1 - cosine * cosine;
  // Rounding can make the difference slightly negative; the threshold also keeps that from the
  // square root.
  return sineSquared < kParallelSineSquared ? 0 : toP.distance * std::sqrt(sineSquared);
}

double distanceToLineXy(Vec3 p, Vec3 linePoint, Vec3 direction) {
  // Flattening a nearly vertical line would leave a direction made of noise, so from above it
  // counts as a single point.
  if (isVertical(direction, tolerances().angle)) return distanceXy(p, linePoint);
  return distanceToLine(flattened(p), flattened(linePoint), normalized(flattened(direction)));
}

double distanceToSegment(Vec3 p, Vec3 a, Vec3 b) { return distance(p, nearestOnSegment(a, b, p).point); }

double distanceToPolyline(std::span<const Vec3> points, Vec3 p) {
  if (points.empty()) return -1;
  double least = distance(p, points[0]);
  for (size_t i = 1; i < points.size(); ++i) {
    least = std::min(least, distanceToSegment(p, points[i - 1], points[i]));
  }
  return least;
}

double distanceLineToLine(Vec3 p, Vec3 unit, Vec3 otherPoint, Vec3 otherUnit) {
  // Parallel lines are equally far apart everywhere, so `p` serves as well as another point.
  const Vec3 nearest = nearestOnLineToLine(p, unit, otherPoint, otherUnit).value_or(p);
  return distanceToLine(nearest, otherPoint, otherUnit);
}

double distanceSegmentToLine(Vec3 a, Vec3 b, Vec3 linePoint, Vec3 unit) {
  return distanceToLine(nearestOnSegmentToLine(a, b, linePoint, unit).point, linePoint, unit);
}

double distanceSegmentToSegment(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2) {
  const std::optional<Vec3> nearest = nearestOnSegmentToSegment(a1, a2, b1, b2);
  return distanceToSegment(nearest ? *nearest : nearestByEnds(a1, a2, b1, b2), b1, b2);
}

SegmentPoint nearestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  const Heading way = heading(a, b);
  if (way.distance < kShortestSegment) return {a, SegmentPoint::kUndefined};
  // Signed distance of the foot from `a`. With a at 0 and b at 10 on the X axis, p = (12,3,0)
  // gives 12, which is past the end, so the result is b.
  const double along = dot(p - a, way.unit);
  if (along < 0) return {a, SegmentPoint::kBeforeStart};
  if (along > way.distance) return {b, SegmentPoint::kAfterEnd};
  return {a + along * way.unit, SegmentPoint::kWithin};
}

SegmentPoint nearestOnSegmentToLine(Vec3 a, Vec3 b, Vec3 linePoint, Vec3 unit) {
  const Heading way = heading(a, b);
  if (way.distance < tolerances().point) return {a, SegmentPoint::kWithin};
  const std::optional<Vec3> nearest = nearestOnLineToLine(a, way.unit, linePoint, unit);
  if (!nearest) return {a, SegmentPoint::kUndefined};

  const double fromA = distance(*nearest, a), fromB = distance(*nearest, b);
  // The point is on the segment's line, so it lies between the ends when neither is further off
  // than the whole length. At length 10, a point 13 from a and 3 from b is past b.
  if (fromA <= way.distance && fromB <= way.distance) return {*nearest, SegmentPoint::kWithin};
  if (fromB > fromA) return {a, SegmentPoint::kBeforeStart};
  return {b, SegmentPoint::kAfterEnd};
}

std::optional<Vec3> nearestOnSegmentToSegment(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2) {
  if (distance(a1, a2) < tolerances().point) return std::nullopt;
  const Heading wayB = heading(b1, b2);
  if (wayB.distance < tolerances().point) return nearestOnSegment(a1, a2, b1).point;

  const SegmentPoint onA = nearestOnSegmentToLine(a1, a2, b1, wayB.unit);
  if (onA.place == SegmentPoint::kUndefined) return std::nullopt;
  // Once the line of b comes nearest beyond an end of a, the nearest pair must include an end of
  // one segment.
  if (onA.place != SegmentPoint::kWithin) return nearestByEnds(a1, a2, b1, b2);

  const SegmentPoint onB = nearestOnSegment(b1, b2, onA.point);
  const bool pastAnEnd = onB.place == SegmentPoint::kBeforeStart || onB.place == SegmentPoint::kAfterEnd;
  // If the foot falls beyond an end of b, that end replaces it and is projected back onto a.
  return pastAnEnd ? nearestOnSegment(a1, a2, onB.point).point : onA.point;
}

LineApproach approachLine(Vec3 p, Vec3 unit, Vec3 otherPoint, Vec3 otherUnit, double gap) {
  const double cosine = std::abs(dot(unit, otherUnit));
  if (cosine > kParallelLinesCosine) return {p, LineApproach::kParallel};

  const bool wantsNearest = gap < tolerances().point;
  const Heading toOther = heading(p, footOnLine(otherPoint, otherUnit, p));
  if (toOther.distance < tolerances().point) {
    return {p, wantsNearest ? LineApproach::kFound : LineApproach::kAmbiguous};
  }

  // The part of the way that runs along the common perpendicular. The parallel test above keeps
  // the cross product long enough for unitCross() to normalize it.
  const double leastGap = std::abs(dot(toOther.unit, unitCross(unit, otherUnit))) * toOther.distance;
  const double surplusSquared = toOther.distance * toOther.distance - leastGap * leastGap;
  const bool isAtNearest = surplusSquared < kNoDistanceSquared;
  const double sine = std::sqrt(1 - cosine * cosine);
  // At a distance t from the nearest point, the squared gap is leastGap² + (t * sine)²; this
  // solves for t at `p`.
  const double toNearest = isAtNearest ? 0 : std::sqrt(surplusSquared) / sine;
  const Vec3 closingIn = dot(unit, toOther.unit) > 0 ? unit : -unit;

  if (wantsNearest) return {p + toNearest * closingIn, LineApproach::kFound};
  if (leastGap >= gap) return {p + toNearest * closingIn, LineApproach::kNeverThatClose};
  // Already closer than `gap` at the nearest point, the line reaches it equally far off on both
  // sides.
  if (isAtNearest) return {p, LineApproach::kAmbiguous};
  const double shortOfNearest = std::sqrt(gap * gap - leastGap * leastGap) / sine;
  // Stops on the side of `p`. With perpendicular lines, leastGap 3, gap 5 and toNearest 10, it
  // stops 4 short and moves 6. A gap wider than at `p` makes the move negative, away from the
  // other line.
  return {p + (toNearest - shortOfNearest) * closingIn, LineApproach::kFound};
}

std::optional<Vec3> nearestOnLineToLine(Vec3 p, Vec3 unit, Vec3 otherPoint, Vec3 otherUnit) {
  const LineApproach approach = approachLine(p, unit, otherPoint, otherUnit, 0);
  if (approach.outcome == LineApproach::kParallel) return std::nullopt;
  return approach.point;
}

std::optional<Vec3> pointAwayFromFoot(Vec3 p, Vec3 unit, Vec3 q, double away) {
  const Heading toP = heading(q, p);
  const Vec3 outwards = dot(unit, toP.unit) < 0 ? -unit : unit;
  const double cosine = std::min(dot(outwards, toP.unit), 1.0);
  // With `p` practically at the foot of q there is no telling which side is outwards.
  if (cosine < kLeastCosineToFoot) return std::nullopt;
  // cosine * distance is how far `p` already is from the foot. For p = (3,0,0), q = (0,4,0) on the
  // X axis that is 3, so away = 10 moves it by 7 to (10,0,0).
  return p + (away - cosine * toP.distance) * outwards;
}

}  // namespace tervane

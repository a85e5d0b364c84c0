/*
 * Works out where lines meet planes, boxes and other lines, and whether points lie on segments.
 * The tests in plan share one method: alongAndAcross() expresses a point as a distance along a
 * line and an offset from it, after which they need just comparisons of plain numbers.
 * crossLinesXy() rests on crossSegmentsXy(), and the box test on three calls of hitFacePlane(),
 * one for each axis. What counts as touching or parallel comes mostly from tolerances().
 */
#include "geometry/core/math/lines/intersections.h"

#include <array>

#include "geometry/core/math/frame.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/math/tolerances.h"

namespace tervane {
namespace {

// Of the segments that stand for infinite lines.
constexpr double kLineLength = 1000;

struct FacePlaneHit {
  BoxHit hit;
  double distance;
  bool isOnFace;
};

// Of the two faces across `axis`, the one on the side of `p`.
std::optional<FacePlaneHit> hitFacePlane(Vec3 p, Vec3 direction, const Frame& box, Vec3 size, int axis) {
  const Vec3 normal = std::array{box.x, box.y, box.z}[axis];
  // An angle below a right angle between the normal and the way from the centre to `p` means the
  // positive side. A `p` exactly level with the centre counts as negative.
  const bool isPositive = angleBetween(heading(box.origin, p).unit, normal) < kHalfPi;
  const Vec3 faceCenter = box.origin + normal * ((isPositive ? size[axis] : -size[axis]) / 2);
  const std::optional<Vec3> point = intersectLinePlane(p, direction, faceCenter, normal);
  if (!point) return std::nullopt;

  const Vec3 local = box.toLocal(*point);
  const auto isWithin = [&](int other) { return std::abs(local[other]) <= size[other] / 2; };
  // Axis 1 on its negative side gives 2 * 1 + 2 = 4, the number of the -y face.
  return FacePlaneHit{{*point, 2 * axis + (isPositive ? 1 : 2)},
                      distance(p, *point),
                      isWithin((axis + 1) % 3) && isWithin((axis + 2) % 3)};
}

// `p` along and across the line through `start`.
Vec3 alongAndAcross(Vec3 p, Vec3 start, Vec3 unit) {
  return {dotXy(p - start, unit), crossXy(unit, p - start), 0};
}

bool isOutside(double value, double low, double high) {
  return value < low - tolerances().point || value > high + tolerances().point;
}

bool areOutsideOnOneSide(double first, double second, double low, double high) {
  // Both values must lie beyond the same bound. Against 0 to 10, the pair -5 and 15 is not
  // outside, since the stretch between them covers the range.
  return std::max(first, second) < low - tolerances().point ||
         std::min(first, second) > high + tolerances().point;
}

SegmentCrossing::End endTouched(bool start, bool end) {
  if (start) return SegmentCrossing::kAtStart;
  return end ? SegmentCrossing::kAtEnd : SegmentCrossing::kAtNeitherEnd;
}

}  // namespace

std::optional<Vec3> intersectLinePlane(Vec3 p, Vec3 direction, Vec3 planePoint, Vec3 normal) {
  const double rise = dot(normal, direction);
  // The test for exactly 0 keeps the division below valid even if the tolerance is set to 0.
  if (std::abs(rise) < tolerances().cosPerpendicular || rise == 0) return std::nullopt;
  // The factor may be negative, which puts the point behind `p`. From height 5 straight down to a
  // plane at height 2, the height is 3 and the rise -1, so the factor is 3.
  return p + (-heightAbovePlane(p, planePoint, normal) / rise) * direction;
}

BoxHit intersectLineBox(Vec3 p, Vec3 direction, Vec3 center, Vec3 xAxis, Vec3 zAxis, Vec3 size) {
  const Frame box{center, xAxis, unitCross(zAxis, xAxis), zAxis};
  std::optional<FacePlaneHit> planes[3];
  for (int axis = 0; axis < 3; ++axis) planes[axis] = hitFacePlane(p, direction, box, size, axis);

  // Among equally near hits the first in `axes` wins.
  const auto nearest = [&](std::array<int, 3> axes, bool mustBeOnFace) {
    std::optional<FacePlaneHit> best;
    for (const int axis : axes) {
      const std::optional<FacePlaneHit>& plane = planes[axis];
      if (!plane || (mustBeOnFace && !plane->isOnFace)) continue;
      if (!best || plane->distance < best->distance) best = plane;
    }
    return best;
  };
  // Z comes first, so a line that enters exactly at an edge shared by the top and a side reports
  // the top.
  if (const auto face = nearest({2, 0, 1}, true)) return face->hit;
  if (const auto plane = nearest({0, 1, 2}, false)) return {plane->hit.point, -plane->hit.face};
  // Reached when no face plane is crossed. The face is the same -1 as for a hit on the plane of
  // +x, but the point is `p` itself.
  return {p, -1};
}

SegmentCrossing crossSegmentsXy(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2, bool testOnly) {
  const double tolerance = tolerances().point;
  const Heading a = headingXy(a1, a2);
  if (a.distance <= tolerance || coincideXy(b1, b2)) return {};

  const Vec3 from = alongAndAcross(b1, a1, a.unit), to = alongAndAcross(b2, a1, a.unit);
  SegmentCrossing::Outcome outcome = SegmentCrossing::kOnBoth;
  if (areOutsideOnOneSide(from.x, to.x, 0, a.distance)) outcome = SegmentCrossing::kOutsideA;
  if (areOutsideOnOneSide(from.y, to.y, 0, 0)) outcome = SegmentCrossing::kOutsideB;
  // Parallel segments that lie apart leave here with kOutsideA or kOutsideB, whereas without
  // `testOnly` they go on to the parallel test and come back as kNone.
  if (testOnly && outcome != SegmentCrossing::kOnBoth) return {outcome};

  const Vec3 b = to - from;
  // Where b's line meets a's, counted from a1. With `from` at (2, -1) and `to` at (6, 3), along is
  // 2 + 1 * 4 / 4 = 3. A zero b.y makes this infinite or not a number, which the next line
  // catches.
  const double along = from.x - from.y * b.x / b.y;
  if (std::abs(b.y) < tolerance || !std::isfinite(along)) return {};
  // When b stands square to a, its ends lie at practically one distance along a, and the range
  // tests above have already decided.
  if (std::abs(b.x) >= tolerance) {
    if (isOutside(along, 0, a.distance)) {
      outcome = SegmentCrossing::kOutsideA;
      if (testOnly) return {outcome};
    }
    if (isOutside(along, std::min(from.x, to.x), std::max(from.x, to.x))) {
      outcome = SegmentCrossing::kOutsideB;
      if (testOnly) return {outcome};
    }
  }

  Vec3 point = flattened(a1) + along * a.unit;
  // copysign() restores the direction that a distance loses, so a crossing before a1 continues a's
  // slope backwards. At 3 of 10 along a rise from 0 to 5 the height is 1.5.
  if (!testOnly) point.z = a1.z + std::copysign(distanceXy(a1, point), along) / a.distance * (a2.z - a1.z);
  return {outcome, point, endTouched(along <= tolerance, along >= a.distance - tolerance),
          endTouched(coincideXy(point, b1), coincideXy(point, b2))};
}

std::optional<Vec3> crossLinesXy(Vec3 p1, Vec3 direction1, Vec3 p2, Vec3 direction2) {
  return crossSegmentsXy(p1, p1 + kLineLength * direction1, p2, p2 + kLineLength * direction2).point;
}

SegmentPosition positionOnSegmentXy(Vec3 a, Vec3 b, Vec3 p) {
  if (coincideXy(p, a)) return SegmentPosition::kAtStart;
  if (coincideXy(p, b)) return SegmentPosition::kAtEnd;
  const Heading way = headingXy(a, b);
  if (way.distance < tolerances().point) return SegmentPosition::kOff;
  const Vec3 local = alongAndAcross(p, a, way.unit);
  const bool isOn = local.x >= 0 && local.x <= way.distance && std::abs(local.y) <= tolerances().point;
  return isOn ? SegmentPosition::kBetweenEnds : SegmentPosition::kOff;
}

bool isOnStretchXy(Vec3 p, Vec3 start, Vec3 unit, double stretchLength) {
  const Vec3 local = alongAndAcross(p, start, unit);
  // Past either end, the offset alone would accept points far along the line, so closeness to that
  // end decides.
  if (local.x < 0) return coincideXy(local, kOrigin);
  if (local.x > stretchLength) return coincideXy(local, {stretchLength, 0, 0});
  return std::abs(local.y) <= tolerances().point;
}

bool isOnSegmentXy(Vec3 p, Vec3 a, Vec3 b) { return distanceToSegmentXy(p, a, b) <= tolerances().point; }

int planeSide(Vec3 first, Vec3 second, Vec3 normal) {
  const double height = heightAbovePlane(second, first, normal);
  if (height > tolerances().planeSide) return -1;
  return height < -tolerances().planeSide ? 1 : 0;
}

}  // namespace tervane

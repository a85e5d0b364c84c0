/*
 * Finds the centre and normal of an arc's circle from three points or a given centre, and measures
 * full-turn angles. Degenerate input returns a point with `found` false, so callers test that
 * first.
 */
#include "geometry/core/math/curves/arcs.h"

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/math/tolerances.h"

namespace tervane {
namespace {

constexpr double kWidestSweepAboutCenter = 3.139847324337796;  // 179.9 degrees

}  // namespace

ArcPlane circleThrough(Vec3 p1, Vec3 p2, Vec3 p3) {
  const Heading chord = heading(p1, p3);
  if (chord.distance <= tolerances().point) return {p1};

  const Vec3 middle = midpoint(p1, p3);
  const double rise = distanceToLine(p2, p1, chord.unit);
  const Vec3 normal = unitCross(direction(p1, p2), chord.unit);
  // A product too small to be made unit also means a straight line.
  if (!(rise > tolerances().point) || lengthSquared(normal) < kNoLengthSquared) return {middle};

  const Vec3 towardsArc = unitCross(chord.unit, normal);
  const double offMiddle = distanceToLine(p2, middle, towardsArc);
  const double halfChord = chord.distance / 2;
  // Equal distances to p1 and p2 give this; negative means beyond the chord. Half chord 4, rise 2,
  // offMiddle 0: (4 - 16) / 4 = -3, so the radius is 5.
  const double toCenter = (rise * rise + offMiddle * offMiddle - halfChord * halfChord) / (2 * rise);
  return {middle + towardsArc * toCenter, normal, true};
}

ArcPlane arcPlaneOf(std::optional<Vec3> center, Vec3 start, std::optional<Vec3> mid, Vec3 end) {
  if (mid) return circleThrough(start, *mid, end);
  if (!center || coincide(start, end)) return {start};
  if (coincide(start, *center) || coincide(end, *center)) return {*center};

  const Vec3 toStart = start - *center, toEnd = end - *center;
  const Vec3 normal = cross(toStart, toEnd);
  // Near a half turn the cross product no longer fixes the plane reliably. The negated test also
  // rejects NaN.
  if (isNull(normal) || !(angleBetween(toStart, toEnd) <= kWidestSweepAboutCenter)) return {*center};
  return {*center, normalized(normal), true};
}

double angleFromAxis(Vec3 axis1, Vec3 axis2, Vec3 v) {
  const double angle = angleBetween(v, axis1);
  // At 270 degrees, `v` is 90 from axis1 but 180 from axis2, giving 360 - 90.
  return angleBetween(v, axis2) > kHalfPi ? kTwoPi - angle : angle;
}

}  // namespace tervane

/*
 * Measures arc angles and finds arc centers and end points by converting to Vec3, calling the
 * shared arc math and converting back.
 */
#include "tervane/geometry/arc_functions.h"

#include "geometry/core/classes/conversions.h"
#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/math/tolerances.h"

using namespace tervane;

// The start direction serves as the x axis and normal × start as the y axis, so the sign of the
// normal sets the sense of turning.
double Gm::arcFii(const CGmPoint& center, const CGmVector& normal, const CGmPoint& start,
                  const CGmPoint& point) {
  const Vec3 toStart = direction(toVec3(center), toVec3(start));
  return angleInPlane(toVec3(point - center), toStart, unitCross(toVec3(normal), toStart));
}

// Adds one turn to a negative sweep: from 3 to 1 gives -2 + 2π, about 4.28.
double Gm::arcFii(double from, double to) {
  const double sweep = to - from;
  return sweep < 0 ? sweep + kTwoPi : sweep;
}

bool Gm::calcArcCenter(const CGmPoint& p1, const CGmPoint& p2, const CGmPoint& p3, CGmPoint& center) {
  CGmVector normal;
  return calcArcCenterAndNormal(p1, p2, p3, center, normal);
}

bool Gm::calcArcCenterAndNormal(const CGmPoint& p1, const CGmPoint& p2, const CGmPoint& p3, CGmPoint& center,
                                CGmVector& normal) {
  // The center and normal are written even if no circle is found.
  const ArcPlane circle = circleThrough(toVec3(p1), toVec3(p2), toVec3(p3));
  center = toPoint(circle.center);
  normal = toVector(circle.normal);
  return circle.found;
}

bool Gm::calcArcEndPoint(const CGmPoint& center, const CGmPoint& start, const CGmVector& normal, double angle,
                         CGmPoint& end) {
  const Vec3 radius = toVec3(start - center);
  if (lengthSquared(radius) < tolerances().pointSquared) {
    end = start;
    return false;
  }
  // Needs a unit normal perpendicular to the radius, as no term along the normal is added.
  end = toPoint(toVec3(center) + radius * std::cos(angle) + cross(toVec3(normal), radius) * std::sin(angle));
  return true;
}

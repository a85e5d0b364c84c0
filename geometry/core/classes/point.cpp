/*
 * Does point arithmetic by converting to Vec3, calling a free function and converting the result
 * back. The new position is complete before it is assigned, so the arguments of a changing method
 * may refer to the point itself. Distances to lines, segments, planes and polylines are left to
 * those types, which take this point as their argument.
 */
#include "tervane/geometry/point.h"

#include <utility>

#include "geometry/core/classes/conversions.h"
#include "tervane/geometry/line.h"

using namespace tervane;

CGmPoint CGmPoint::operator+(const CGmVector& v) const { return toPoint(toVec3(*this) + toVec3(v)); }
CGmPoint CGmPoint::operator-(const CGmVector& v) const { return toPoint(toVec3(*this) - toVec3(v)); }
// The vector leads from `p` to this point: (5, 2, 0) - (1, 2, 0) is (4, 0, 0).
CGmVector CGmPoint::operator-(const CGmPoint& p) const { return toVector(toVec3(*this) - toVec3(p)); }
CGmPoint& CGmPoint::operator+=(const CGmVector& v) { return *this = *this + v; }
CGmPoint& CGmPoint::operator-=(const CGmVector& v) { return *this = *this - v; }

void CGmPoint::reset() { *this = CGmPoint(); }
void CGmPoint::set(double px, double py, double pz) { *this = CGmPoint(px, py, pz); }
// Sets z to 0 instead of keeping the old one: (1, 2, 3) is copied as (1, 2, 0).
void CGmPoint::copyXy(const CGmPoint& p) { set(p.x, p.y, 0); }
void CGmPoint::setMidOf(const CGmPoint& a, const CGmPoint& b) {
  *this = toPoint(midpoint(toVec3(a), toVec3(b)));
}
void CGmPoint::swapWith(CGmPoint& p) { std::swap(*this, p); }

double CGmPoint::distanceTo(const CGmPoint& p) const { return distance(toVec3(*this), toVec3(p)); }
double CGmPoint::distanceTo(const CGmLine& line) const { return line.distanceTo(*this); }
double CGmPoint::distanceTo(const CGmLineSegment& segment) const { return segment.distanceTo(*this); }
double CGmPoint::distanceTo(const CGmPlane& plane) const { return plane.distanceTo(*this); }
double CGmPoint::distanceTo(const CGmPointArray& polyline) const { return polyline.distanceTo(*this); }
double CGmPoint::distanceToXy(const CGmPoint& p) const { return distanceXy(toVec3(*this), toVec3(p)); }
double CGmPoint::distanceToXy(const CGmLine& line) const { return line.distanceToXy(*this); }
double CGmPoint::distanceToXy(const CGmLineSegment& segment) const { return segment.distanceToXy(*this); }

void CGmPoint::move(const CGmPoint& from, const CGmVector& v, double d) {
  *this = toPoint(movedAlong(toVec3(from), toVec3(v), d));
}
// This point is both the start and the target of the move.
void CGmPoint::move(const CGmVector& v, double d) { move(*this, v, d); }
void CGmPoint::setFromTo(const CGmPoint& from, const CGmPoint& toward, double d) {
  *this = toPoint(movedToward(toVec3(from), toVec3(toward), d));
}

// The rotations take no centre and turn about an axis through the origin. To turn about another
// point, subtract it first and add it back afterwards.
void CGmPoint::rotateByX(double radians) { *this = toPoint(rotatedAboutX(toVec3(*this), radians)); }
void CGmPoint::rotateByY(double radians) { *this = toPoint(rotatedAboutY(toVec3(*this), radians)); }
void CGmPoint::rotateByZ(double radians) { *this = toPoint(rotatedAboutZ(toVec3(*this), radians)); }

// Reads the coordinates as local to `cs` and replaces them by world coordinates; transTo() goes
// the other way.
void CGmPoint::transFrom(const CGmCoordSystem& cs) { *this = toPoint(toFrame(cs).toWorld(toVec3(*this))); }
void CGmPoint::transTo(const CGmCoordSystem& cs) { *this = toPoint(toFrame(cs).toLocal(toVec3(*this))); }

/*
 * Does vector arithmetic, comparisons and changes of coordinate system by way of Vec3 and the free
 * functions of the math code. Methods that change the vector compute a new value first and then
 * assign it, often through the copying method of the same kind, as norm() does with normCopy().
 * Angle tests come in pairs: the form without a tolerance calls the other with the shared angle
 * tolerance.
 */
#include "geometry/core/classes/conversions.h"
#include "geometry/core/math/tolerances.h"
#include "tervane/geometry/point.h"

using namespace tervane;

CGmVector CGmVector::operator*(double factor) const { return toVector(toVec3(*this) * factor); }
CGmVector CGmVector::operator/(double divisor) const { return toVector(toVec3(*this) / divisor); }
CGmVector& CGmVector::operator*=(double factor) { return *this = *this * factor; }
CGmVector& CGmVector::operator/=(double divisor) { return *this = *this / divisor; }

void CGmVector::set(double vx, double vy, double vz) { *this = CGmVector(vx, vy, vz); }
// Leads from `p1` to `p2`: (1, 0, 0) and (4, 0, 0) give (3, 0, 0).
void CGmVector::build(const CGmPoint& p1, const CGmPoint& p2) { *this = p2 - p1; }

// Gives direction and distance in one call: from (0, 0, 0) to (0, 3, 4) the vector becomes (0,
// 0.6, 0.8) and 5 is returned.
double CGmVector::buildUnitVector(const CGmPoint& p1, const CGmPoint& p2) {
  const Heading way = heading(toVec3(p1), toVec3(p2));
  *this = toVector(way.unit);
  return way.distance;
}

double CGmVector::length() const { return lengthOrZero(toVec3(*this)); }
void CGmVector::setLength(double length) { *this = toVector(withLength(toVec3(*this), length)); }
void CGmVector::norm() { *this = normCopy(); }
CGmVector CGmVector::normCopy() const { return toVector(normalized(toVec3(*this))); }
// z is dropped before normalizing, so that the result has unit length in the plane: (3, 4, 12)
// gives (0.6, 0.8, 0). Dropping it afterwards would leave a shorter vector.
CGmVector CGmVector::normCopyXy() const { return toVector(normalized({x, y, 0})); }
void CGmVector::negate() { *this = negaCopy(); }
CGmVector CGmVector::negaCopy() const { return {-x, -y, -z}; }

double CGmVector::dotProduct(const CGmVector& v) const { return dot(toVec3(*this), toVec3(v)); }
CGmVector CGmVector::crossProduct(const CGmVector& v) const {
  return toVector(cross(toVec3(*this), toVec3(v)));
}
// Swapping the two vectors reverses the result, so callers must keep their order.
CGmVector CGmVector::normCrossProduct(const CGmVector& v) const {
  return toVector(unitCross(toVec3(*this), toVec3(v)));
}
CGmVector CGmVector::normDirBetween(const CGmVector& v) const {
  return toVector(bisector(toVec3(*this), toVec3(v)));
}
// The namespace is needed because the member of the same name hides the free function;
// isHorizontal() and isVertical() below need it too.
CGmVector CGmVector::defaultNormal() const { return toVector(tervane::defaultNormal(toVec3(*this))); }

double CGmVector::angleTo(const CGmVector& v) const { return angleBetween(toVec3(*this), toVec3(v)); }
double CGmVector::angleAtPlane(const CGmVector& ref, const CGmVector& side) const {
  return angleInPlane(toVec3(*this), toVec3(ref), toVec3(side));
}

// The tolerance is looked up at each call and not kept in the vector.
bool CGmVector::isParallelTo(const CGmVector& v) const { return isParallelTo(v, tolerances().angle); }
bool CGmVector::isOppositeTo(const CGmVector& v) const { return isOppositeTo(v, tolerances().angle); }
bool CGmVector::isPerpendicularTo(const CGmVector& v) const {
  return isPerpendicularTo(v, tolerances().angle);
}
bool CGmVector::isHorizontal() const { return isHorizontal(tolerances().angle); }
bool CGmVector::isVertical() const { return isVertical(tolerances().angle); }

bool CGmVector::isParallelTo(const CGmVector& v, double tolerance) const {
  return areParallel(toVec3(*this), toVec3(v), tolerance);
}
bool CGmVector::isOppositeTo(const CGmVector& v, double tolerance) const {
  return areOpposite(toVec3(*this), toVec3(v), tolerance);
}
bool CGmVector::isPerpendicularTo(const CGmVector& v, double tolerance) const {
  return arePerpendicular(toVec3(*this), toVec3(v), tolerance);
}
bool CGmVector::isHorizontal(double tolerance) const {
  return tervane::isHorizontal(toVec3(*this), tolerance);
}
bool CGmVector::isVertical(double tolerance) const { return tervane::isVertical(toVec3(*this), tolerance); }

// Uses the vector form of the transform, unlike CGmPoint::transFrom(): a direction has no position
// for the origin of `cs` to shift.
void CGmVector::transFrom(const CGmCoordSystem& cs) {
  *this = toVector(toFrame(cs).vectorToWorld(toVec3(*this)));
}
void CGmVector::transTo(const CGmCoordSystem& cs) {
  *this = toVector(toFrame(cs).vectorToLocal(toVec3(*this)));
}

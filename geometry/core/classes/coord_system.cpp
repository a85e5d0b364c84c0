/*
 * Builds, combines and inverts coordinate systems kept in the matrix m, leaving the arithmetic to
 * Frame, the gm_cs functions and invertMatrix. A system is first set up from an origin and axes,
 * then changed in place. The rotating methods end in multiplyWith, with the present system as the
 * left factor, so the order of calls matters.
 */
#include "tervane/geometry/coord_system.h"

#include "geometry/core/classes/conversions.h"
#include "geometry/core/math/rotation.h"
#include "tervane/geometry/coordinate_systems.h"

using namespace tervane;

namespace {

// Turns the three world axes about the origin, which gives a pure rotation without any move. The
// angle is converted from degrees to radians first.
CGmCoordSystem turnedWorld(Vec3 (*rotated)(Vec3, double), float degrees) {
  const double angle = degrees * kOneDegree;
  return toCoordSystem({kOrigin, rotated(kAxisX, angle), rotated(kAxisY, angle), rotated(kAxisZ, angle)});
}

}  // namespace

CGmCoordSystem& CGmCoordSystem::operator=(const double (*matrix)[4]) {
  gm_cs_copy(m, matrix);
  return *this;
}

void CGmCoordSystem::setIdentity() { *this = CGmCoordSystem(); }

void CGmCoordSystem::init(const CGmPoint& origin, const CGmVector& x, const CGmVector& z) {
  // fromZx takes z before x, the reverse of this method's own parameters.
  Frame::fromZx(toVec3(origin), toVec3(z), toVec3(x)).storeTo(m);
}

// Takes all three axes as the caller gives them, while init needs just x and z.
void CGmCoordSystem::set(const CGmPoint& origin, const CGmVector& x, const CGmVector& y, const CGmVector& z) {
  Frame{toVec3(origin), toVec3(x), toVec3(y), toVec3(z)}.storeTo(m);
}

void CGmCoordSystem::setOrigo(const CGmPoint& origin) { gm_cs_set_origo(m, origin); }
void CGmCoordSystem::setX(const CGmVector& x) { gm_cs_set_x(m, x); }
void CGmCoordSystem::setY(const CGmVector& y) { gm_cs_set_y(m, y); }
void CGmCoordSystem::setZ(const CGmVector& z) { gm_cs_set_z(m, z); }

void CGmCoordSystem::get(CGmPoint& origin, CGmVector& x, CGmVector& y, CGmVector& z) const {
  gm_cs_get_vectors(m, origin, x, y, z);
}

CGmPoint CGmCoordSystem::origo() const { return toPoint(toFrame(*this).origin); }
CGmVector CGmCoordSystem::x() const { return toVector(toFrame(*this).x); }
CGmVector CGmCoordSystem::y() const { return toVector(toFrame(*this).y); }
CGmVector CGmCoordSystem::z() const { return toVector(toFrame(*this).z); }

void CGmCoordSystem::initForMove(double dx, double dy, double dz) {
  setIdentity();
  // The origin goes the opposite way, so that converting into this system adds the move: with dx =
  // 5 the origin is at x = -5, and a point at x = 1 gets the local x 6.
  setOrigo({-dx, -dy, -dz});
}

void CGmCoordSystem::initForRotate(const CGmVector& x1, const CGmVector& z1, const CGmVector& x2,
                                   const CGmVector& z2) {
  initForMoveAndRotate(CGmPoint(), x1, z1, CGmPoint(), x2, z2);
}

void CGmCoordSystem::initForMoveAndRotate(const CGmPoint& origin1, const CGmVector& x1, const CGmVector& z1,
                                          const CGmPoint& origin2, const CGmVector& x2, const CGmVector& z2) {
  // The result is the first system times the inverse of the second. With world axes in both, the
  // first origin at zero and the second at (5, 0, 0), it has its origin at (-5, 0, 0), just as
  // initForMove(5, 0, 0) gives.
  CGmCoordSystem second, undoSecond;
  second.init(origin2, x2, z2);
  undoSecond.setInversedOf(second);
  init(origin1, x1, z1);
  multiplyWith(undoSecond);
}

void CGmCoordSystem::multiplyWith(const CGmCoordSystem& b) { *this = multipliedWith(b); }

CGmCoordSystem CGmCoordSystem::multipliedWith(const CGmCoordSystem& b) const {
  // A separate target keeps m intact while it is being read.
  CGmCoordSystem product;
  gm_cs_multiply(m, b.m, product.m);
  return product;
}

// Here invertMatrix gets m as both source and target, so it has to allow that.
void CGmCoordSystem::inverse() { setInversedOf(*this); }
void CGmCoordSystem::setInversedOf(const CGmCoordSystem& b) { invertMatrix(b.m, m); }

void CGmCoordSystem::rotateByX(float degrees) { multiplyWith(turnedWorld(rotatedAboutX, degrees)); }
void CGmCoordSystem::rotateByY(float degrees) { multiplyWith(turnedWorld(rotatedAboutY, degrees)); }
void CGmCoordSystem::rotateByZ(float degrees) { multiplyWith(turnedWorld(rotatedAboutZ, degrees)); }

void CGmCoordSystem::buildRotationAxisAndAngle(const CGmVector& a1, const CGmVector& b1, const CGmVector& a2,
                                               const CGmVector& b2, CGmVector& axis, double& angle) {
  const AxisRotation rotation = rotationBetween(toVec3(a1), toVec3(b1), toVec3(a2), toVec3(b2));
  axis = toVector(rotation.axis);
  angle = rotation.angle;
}

/*
 * Holds the data of circles, rings, arcs, ellipses and polylines behind getters and setters.
 * Points and vectors are kept as PackedXyz and converted on each access, so callers work with
 * copies and a change takes effect only through a setter. The setters store values as they come,
 * without normalizing directions or checking radii. Area, perimeter and Y directions are not
 * stored but worked out from the current fields at each call.
 */
#include "tervane/geometry/primitives.h"

#include "geometry/core/classes/packed_xyz.h"

using namespace tervane;

// Each type assigns a new object of its own type. Assigning a base object instead would leave the
// fields that a derived type adds as they were.
void CGmPrimitive::reset() { *this = CGmPrimitive(); }
short CGmPrimitive::gmLinetype() const { return gmLinetype_; }
void CGmPrimitive::setGmLinetype(short gmLinetype) { gmLinetype_ = gmLinetype; }

void CGmCircle::reset() { *this = CGmCircle(); }
// Moving the returned point does not move the circle; that takes setCenterPt().
CGmPoint CGmCircle::centerPt() const { return asPoint(center_); }
void CGmCircle::setCenterPt(const CGmPoint& center) { center_ = packed(center); }
CGmVector CGmCircle::normal() const { return asVector(normal_); }
void CGmCircle::setNormal(const CGmVector& normal) { normal_ = packed(normal); }
double CGmCircle::radius() const { return radius_; }
void CGmCircle::setRadius(double radius) { radius_ = radius; }
// This is the full disc of the radius: a radius of 2 gives 4 pi. The order of the factors can
// affect the last digit of the result.
double CGmCircle::area() const { return radius_ * kExactPi * radius_; }
double CGmCircle::perimeter() const { return radius_ * (2 * kExactPi); }

void CGmRing::reset() { *this = CGmRing(); }
double CGmRing::width() const { return width_; }
void CGmRing::setWidth(double width) { width_ = width; }

void CGmArc::reset() { *this = CGmArc(); }
CGmPoint CGmArc::centerPt() const { return asPoint(center_); }
void CGmArc::setCenterPt(const CGmPoint& center) { center_ = packed(center); }
CGmVector CGmArc::xDirection() const { return asVector(xDirection_); }
void CGmArc::setXDirection(const CGmVector& direction) { xDirection_ = packed(direction); }
CGmVector CGmArc::normal() const { return asVector(normal_); }
void CGmArc::setNormal(const CGmVector& normal) { normal_ = packed(normal); }
double CGmArc::radius() const { return radius_; }
void CGmArc::setRadius(double radius) { radius_ = radius; }
double CGmArc::angle() const { return angle_; }
void CGmArc::setAngle(double angle) { angle_ = angle; }
// The normal has to come first: normal (0, 0, 1) and X direction (1, 0, 0) give (0, 1, 0), while
// the reverse order would give (0, -1, 0). The result has unit length even if the stored
// directions do not.
CGmVector CGmArc::yDirection() const { return normal().normCrossProduct(xDirection()); }

void CGmRingArc::reset() { *this = CGmRingArc(); }
double CGmRingArc::width() const { return width_; }
void CGmRingArc::setWidth(double width) { width_ = width; }

void CGmEllipse::reset() { *this = CGmEllipse(); }
CGmPoint CGmEllipse::centerPt() const { return asPoint(center_); }
void CGmEllipse::setCenterPt(const CGmPoint& center) { center_ = packed(center); }
CGmVector CGmEllipse::xDirection() const { return asVector(xDirection_); }
void CGmEllipse::setXDirection(const CGmVector& direction) { xDirection_ = packed(direction); }
CGmVector CGmEllipse::normal() const { return asVector(normal_); }
void CGmEllipse::setNormal(const CGmVector& normal) { normal_ = packed(normal); }
double CGmEllipse::xRadius() const { return xRadius_; }
void CGmEllipse::setXRadius(double radius) { xRadius_ = radius; }
double CGmEllipse::yRadius() const { return yRadius_; }
void CGmEllipse::setYRadius(double radius) { yRadius_ = radius; }
double CGmEllipse::startAngle() const { return startAngle_; }
void CGmEllipse::setStartAngle(double angle) { startAngle_ = angle; }
double CGmEllipse::endAngle() const { return endAngle_; }
void CGmEllipse::setEndAngle(double angle) { endAngle_ = angle; }
// Follows the same rule as the arc, and so changes with either setNormal() or setXDirection().
CGmVector CGmEllipse::yDirection() const { return normal().normCrossProduct(xDirection()); }

void CGmPolyline::reset() { *this = CGmPolyline(); }
// Points at the member itself, so it is valid only as long as this polyline lives and shows what a
// later setPoints() or reset() does. Use getPoints() for points that must outlast it.
const CGmPointArray* CGmPolyline::pts() const { return &points_; }
void CGmPolyline::getPoints(CGmPointArray& out) const { out = points_; }
void CGmPolyline::setPoints(const CGmPointArray& points) { points_ = points; }

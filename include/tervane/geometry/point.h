#pragma once

// Points and vectors as values. Each is laid out as three doubles and converts to that array, so it can be
// given to the flat functions. Any argument may be the object itself. Angles are in radians.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

class CGmCoordSystem;
class CGmLine;
class CGmLineSegment;
class CGmPlane;
class CGmPointArray;
class CGmVector;

class TERVANE_API CGmPoint {
 public:
  double x = 0, y = 0, z = 0;

  CGmPoint() = default;
  CGmPoint(double px, double py, double pz) : x(px), y(py), z(pz) {}
  CGmPoint(const double* xyz) : CGmPoint(xyz[0], xyz[1], xyz[2]) {}
  CGmPoint& operator=(const double* xyz) { return *this = CGmPoint(xyz); }

  operator gm_point&() { return *reinterpret_cast<gm_point*>(this); }
  operator const gm_point&() const { return *reinterpret_cast<const gm_point*>(this); }

  CGmPoint operator+(const CGmVector& v) const;
  CGmPoint operator-(const CGmVector& v) const;
  CGmVector operator-(const CGmPoint& p) const;
  CGmPoint& operator+=(const CGmVector& v);
  CGmPoint& operator-=(const CGmVector& v);

  void reset();
  void set(double px, double py, double pz);
  /// Copies `p` with z set to 0.
  void copyXy(const CGmPoint& p);
  void setMidOf(const CGmPoint& a, const CGmPoint& b);
  void swapWith(CGmPoint& p);

  /// Never negative, except -1 for an empty array. An array counts as an open polyline.
  double distanceTo(const CGmPoint& p) const;
  double distanceTo(const CGmLine& line) const;
  double distanceTo(const CGmLineSegment& segment) const;
  double distanceTo(const CGmPlane& plane) const;
  double distanceTo(const CGmPointArray& polyline) const;
  double distanceToXy(const CGmPoint& p) const;
  double distanceToXy(const CGmLine& line) const;
  double distanceToXy(const CGmLineSegment& segment) const;

  /// Becomes the point `d` from `from`, or from itself, along `v`. A null vector moves nothing.
  void move(const CGmPoint& from, const CGmVector& v, double d);
  void move(const CGmVector& v, double d);
  /// Becomes the point `d` from `from` on the way to `toward`.
  void setFromTo(const CGmPoint& from, const CGmPoint& toward, double d);

  /// Counter-clockwise about a world axis.
  void rotateByX(double radians);
  void rotateByY(double radians);
  void rotateByZ(double radians);

  /// From the system's coordinates to the world's, and the other way.
  void transFrom(const CGmCoordSystem& cs);
  void transTo(const CGmCoordSystem& cs);
};
static_assert(sizeof(CGmPoint) == sizeof(gm_point));

/// A null vector stays null when it is normalised or given a length.
class TERVANE_API CGmVector {
 public:
  double x = 0, y = 0, z = 0;

  CGmVector() = default;
  CGmVector(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}
  CGmVector(const double* xyz) : CGmVector(xyz[0], xyz[1], xyz[2]) {}
  CGmVector& operator=(const double* xyz) { return *this = CGmVector(xyz); }

  operator gm_point&() { return *reinterpret_cast<gm_point*>(this); }
  operator const gm_point&() const { return *reinterpret_cast<const gm_point*>(this); }

  CGmVector operator*(double factor) const;
  CGmVector operator/(double divisor) const;
  CGmVector& operator*=(double factor);
  CGmVector& operator/=(double divisor);

  void set(double vx, double vy, double vz);
  /// Becomes the vector from `p1` to `p2`.
  void build(const CGmPoint& p1, const CGmPoint& p2);
  /// The same as a unit vector. Returns the distance; coincident points give (1, 0, 0) and 0.
  double buildUnitVector(const CGmPoint& p1, const CGmPoint& p2);

  /// Lengths below 1e-4 read as 0.
  double length() const;
  void setLength(double length);
  void norm();
  CGmVector normCopy() const;
  /// The unit vector of the projection on the XY plane.
  CGmVector normCopyXy() const;
  void negate();
  CGmVector negaCopy() const;

  double dotProduct(const CGmVector& v) const;
  CGmVector crossProduct(const CGmVector& v) const;
  /// A product shorter than 1e-4 is left as it is.
  CGmVector normCrossProduct(const CGmVector& v) const;
  /// The unit bisector; null for opposite vectors.
  CGmVector normDirBetween(const CGmVector& v) const;
  /// A perpendicular unit vector, as gm_vector_default_normal() chooses it.
  CGmVector defaultNormal() const;

  /// 0 to pi.
  double angleTo(const CGmVector& v) const;
  /// 0 to 2 pi from the unit vector `ref`, growing towards `side`.
  double angleAtPlane(const CGmVector& ref, const CGmVector& side) const;

  /// Without a tolerance these use the module's angle tolerance. Opposite vectors are parallel too.
  bool isParallelTo(const CGmVector& v) const;
  bool isParallelTo(const CGmVector& v, double tolerance) const;
  bool isOppositeTo(const CGmVector& v) const;
  bool isOppositeTo(const CGmVector& v, double tolerance) const;
  bool isPerpendicularTo(const CGmVector& v) const;
  bool isPerpendicularTo(const CGmVector& v, double tolerance) const;
  bool isHorizontal() const;
  bool isHorizontal(double tolerance) const;
  bool isVertical() const;
  bool isVertical(double tolerance) const;

  /// As for a point, but the system's origin plays no part.
  void transFrom(const CGmCoordSystem& cs);
  void transTo(const CGmCoordSystem& cs);
};
static_assert(sizeof(CGmVector) == sizeof(gm_point));

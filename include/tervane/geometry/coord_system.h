#pragma once

#include "tervane/geometry/point.h"

/// A coordinate system as a value; it converts to the matrix that the flat functions take. The default is
/// the identity. Any argument may be the object itself.
class TERVANE_API CGmCoordSystem {
 public:
  gm_cs m = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  CGmCoordSystem& operator=(const double (*matrix)[4]);
  operator gm_cs&() { return m; }
  operator const gm_cs&() const { return m; }

  void setIdentity();
  /// X and Z are made unit but not perpendicular; Y is Z x X.
  void init(const CGmPoint& origin, const CGmVector& x, const CGmVector& z);

  /// These store the values as they are.
  void set(const CGmPoint& origin, const CGmVector& x, const CGmVector& y, const CGmVector& z);
  void setOrigo(const CGmPoint& origin);
  void setX(const CGmVector& x);
  void setY(const CGmVector& y);
  void setZ(const CGmVector& z);

  void get(CGmPoint& origin, CGmVector& x, CGmVector& y, CGmVector& z) const;
  CGmPoint origo() const;
  CGmVector x() const;
  CGmVector y() const;
  CGmVector z() const;

  /// The system in which `transTo` moves by the offset: its origin is the negated offset.
  void initForMove(double dx, double dy, double dz);
  /// The system in which `transFrom` carries what sits in the second frame to the same place in the first.
  void initForRotate(const CGmVector& x1, const CGmVector& z1, const CGmVector& x2, const CGmVector& z2);
  void initForMoveAndRotate(const CGmPoint& origin1, const CGmVector& x1, const CGmVector& z1,
                            const CGmPoint& origin2, const CGmVector& x2, const CGmVector& z2);

  /// The matrix product this x `b`.
  void multiplyWith(const CGmCoordSystem& b);
  CGmCoordSystem multipliedWith(const CGmCoordSystem& b) const;
  /// A singular matrix leaves this system as it was.
  void inverse();
  void setInversedOf(const CGmCoordSystem& b);

  /// Turn the system counter-clockwise about its own axis.
  void rotateByX(float degrees);
  void rotateByY(float degrees);
  void rotateByZ(float degrees);

  /// The right-handed rotation, in radians and possibly negative, that turns the perpendicular unit vectors
  /// `a1` and `b1` into `a2` and `b2`. Directions within 0.1 degree count as the same.
  static void buildRotationAxisAndAngle(const CGmVector& a1, const CGmVector& b1, const CGmVector& a2,
                                        const CGmVector& b2, CGmVector& axis, double& angle);
};
static_assert(sizeof(CGmCoordSystem) == sizeof(gm_cs));

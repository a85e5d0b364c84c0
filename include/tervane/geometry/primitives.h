#pragma once

// Drawing primitives as plain values, for hosts. Nothing is normalised or checked, and `reset` restores the
// defaults. Angles are in radians.

#include "tervane/geometry/point_array.h"

#pragma pack(push, 1)

namespace tervane {

/// A point or vector at any address.
struct PackedXyz {
  double x, y, z;
};

inline constexpr double kExactPi = 3.141592653589793;

}  // namespace tervane

class TERVANE_API CGmPrimitive {
 public:
  void reset();
  short gmLinetype() const;
  void setGmLinetype(short gmLinetype);

 private:
  int16_t gmLinetype_ = 1;
};

class TERVANE_API CGmCircle : public CGmPrimitive {
 public:
  void reset();
  CGmPoint centerPt() const;
  void setCenterPt(const CGmPoint& center);
  CGmVector normal() const;
  void setNormal(const CGmVector& normal);
  double radius() const;
  void setRadius(double radius);

  double area() const;
  double perimeter() const;

 private:
  tervane::PackedXyz center_{0, 0, 0};
  tervane::PackedXyz normal_{0, 0, 1};
  double radius_ = 1;
};

class TERVANE_API CGmRing : public CGmCircle {
 public:
  void reset();
  double width() const;
  void setWidth(double width);

 private:
  double width_ = 1;
};

/// Starts in the X direction and runs counter-clockwise about the normal.
class TERVANE_API CGmArc : public CGmPrimitive {
 public:
  void reset();
  CGmPoint centerPt() const;
  void setCenterPt(const CGmPoint& center);
  CGmVector xDirection() const;
  void setXDirection(const CGmVector& direction);
  CGmVector normal() const;
  void setNormal(const CGmVector& normal);
  double radius() const;
  void setRadius(double radius);
  double angle() const;
  void setAngle(double angle);

  /// The unit vector of normal x xDirection; null if they are parallel.
  CGmVector yDirection() const;

 private:
  tervane::PackedXyz center_{0, 0, 0};
  tervane::PackedXyz xDirection_{1, 0, 0};
  tervane::PackedXyz normal_{0, 0, 1};
  double radius_ = 1;
  double angle_ = tervane::kExactPi;
};

class TERVANE_API CGmRingArc : public CGmArc {
 public:
  void reset();
  double width() const;
  void setWidth(double width);

 private:
  double width_ = 1;
};

class TERVANE_API CGmEllipse : public CGmPrimitive {
 public:
  void reset();
  CGmPoint centerPt() const;
  void setCenterPt(const CGmPoint& center);
  CGmVector xDirection() const;
  void setXDirection(const CGmVector& direction);
  CGmVector normal() const;
  void setNormal(const CGmVector& normal);
  double xRadius() const;
  void setXRadius(double radius);
  double yRadius() const;
  void setYRadius(double radius);
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);

  /// The unit vector of normal x xDirection; null if they are parallel.
  CGmVector yDirection() const;

 private:
  tervane::PackedXyz center_{0, 0, 0};
  tervane::PackedXyz xDirection_{1, 0, 0};
  tervane::PackedXyz normal_{0, 0, 1};
  double xRadius_ = 1;
  double yRadius_ = 0.5;
  double startAngle_ = 0;
  double endAngle_ = 2 * tervane::kExactPi;
};

class TERVANE_API CGmPolyline : public CGmPrimitive {
 public:
  void reset();
  const CGmPointArray* pts() const;
  void getPoints(CGmPointArray& out) const;
  void setPoints(const CGmPointArray& points);

 private:
  CGmPointArray points_;
};

#pragma pack(pop)

static_assert(sizeof(CGmPrimitive) == 2 && sizeof(CGmPolyline) == 18);
static_assert(sizeof(CGmCircle) == 58 && sizeof(CGmRing) == 66);
static_assert(sizeof(CGmArc) == 90 && sizeof(CGmRingArc) == 98 && sizeof(CGmEllipse) == 106);

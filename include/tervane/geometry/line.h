#pragma once

// Lines, segments, planes and boxes as values. An output may be the same object as an input.

#include "tervane/geometry/point.h"

class CGmBox;

/// An infinite line; by default the X axis. Its direction is kept unit, unless it was given as null.
class TERVANE_API CGmLine {
 public:
  CGmLine() = default;
  /// Coincident points give the direction (1, 0, 0).
  CGmLine(const CGmPoint& p1, const CGmPoint& p2);
  CGmLine(const CGmPoint& point, const CGmVector& direction);

  void set(const CGmPoint& point, const CGmVector& direction);
  void get(CGmPoint& point, CGmVector& direction) const;
  CGmVector direction() const;

  double distanceTo(const CGmPoint& p) const;
  double distanceTo(const CGmLine& other) const;
  double distanceTo(const CGmLineSegment& segment) const;
  double distanceToXy(const CGmPoint& p) const;

  /// The point of this line that is nearest. A parallel line gives this line's own point and false.
  bool getNearestPointTo(const CGmPoint& p, CGmPoint& out) const;
  bool getNearestPointTo(const CGmLine& other, CGmPoint& out) const;
  bool getNearestPointTo(const CGmLineSegment& segment, CGmPoint& out) const;
  /// The point `distance` from `other` on the side of this line's point, or the nearest if none is so near.
  /// False for parallel lines, and where both sides are equally good.
  bool getPointAtDistFrom(double distance, const CGmLine& other, CGmPoint& out) const;

  /// False for a parallel plane or line.
  bool getIntersectionPoint(const CGmPlane& plane, CGmPoint& out) const;
  bool getIntersectionPointXy(const CGmLine& other, CGmPoint& out) const;
  /// See CGmBox::getIntersectionPoint().
  bool getIntersectionPoint(const CGmBox& box, CGmPoint& out, int& code) const;

  /// The distance from the line's point to `p`, which is not projected first; negative behind that point.
  double pointCoordinate(const CGmPoint& p) const;

  void transFrom(const CGmCoordSystem& cs);
  void transTo(const CGmCoordSystem& cs);

 private:
  CGmPoint point_;
  CGmVector direction_{1, 0, 0};
};

/// By default from the origin to (1, 0, 0).
class TERVANE_API CGmLineSegment {
 public:
  CGmLineSegment() = default;
  CGmLineSegment(const CGmPoint& start, const CGmPoint& end);

  void set(const CGmPoint& start, const CGmPoint& end);
  void get(CGmPoint& start, CGmPoint& end) const;

  double distanceTo(const CGmPoint& p) const;
  double distanceTo(const CGmLineSegment& other) const;
  double distanceTo(const CGmLine& line) const;
  double distanceToXy(const CGmPoint& p) const;

  /// The point of this segment that is nearest. A parallel segment or line gives the start and false.
  bool getNearestPointTo(const CGmPoint& p, CGmPoint& out) const;
  bool getNearestPointTo(const CGmLineSegment& other, CGmPoint& out) const;
  bool getNearestPointTo(const CGmLine& line, CGmPoint& out) const;
  /// True if the crossing lies on both segments. Its height is this segment's.
  bool getIntersectionPointXy(const CGmLineSegment& other, CGmPoint& out) const;

  /// Without a tolerance, in radians, these use the module's angle tolerance.
  bool isHorizontal() const;
  bool isHorizontal(double tolerance) const;
  bool isVertical() const;
  bool isVertical(double tolerance) const;

  void transFrom(const CGmCoordSystem& cs);
  void transTo(const CGmCoordSystem& cs);

 private:
  CGmPoint start_;
  CGmPoint end_{1, 0, 0};
};

/// By default the XY plane. Its normal is kept unit, unless it was given as null.
class TERVANE_API CGmPlane {
 public:
  CGmPlane() = default;
  CGmPlane(const CGmPoint& point, const CGmVector& normal);

  void set(const CGmPoint& point, const CGmVector& normal);
  void get(CGmPoint& point, CGmVector& normal) const;

  double distanceTo(const CGmPoint& p) const;
  /// Positive on the side of the normal.
  double signedDistanceTo(const CGmPoint& p) const;
  bool getNearestPointTo(const CGmPoint& p, CGmPoint& out) const;
  /// False for a line that is parallel within the angle tolerance.
  bool getIntersectionPoint(const CGmLine& line, CGmPoint& out) const;

  void transFrom(const CGmCoordSystem& cs);
  void transTo(const CGmCoordSystem& cs);

 private:
  CGmPoint point_;
  CGmVector normal_{0, 0, 1};
};

/// A box about its centre, with its length along the direction and its height along the normal. The default
/// is the unit cube about the origin.
class TERVANE_API CGmBox {
 public:
  CGmBox() = default;
  CGmBox(const CGmPoint& center, const CGmVector& direction, const CGmVector& normal, double length,
         double width, double height);

  void set(const CGmPoint& center, const CGmVector& direction, const CGmVector& normal, double length,
           double width, double height);
  void get(CGmPoint& center, CGmVector& direction, CGmVector& normal, double& length, double& width,
           double& height) const;

  /// Where `line` meets the box on the side of the line's point. `code` names the face: 1 and 2 along and
  /// against the direction, 3 and 4 the sides, 5 and 6 along and against the normal. For a miss the result is
  /// false, and the outputs tell of the nearest face's plane.
  bool getIntersectionPoint(const CGmLine& line, CGmPoint& out, int& code) const;

  void transFrom(const CGmCoordSystem& cs);
  void transTo(const CGmCoordSystem& cs);

 private:
  void transform(const CGmCoordSystem& cs, void (CGmPoint::*ofPoint)(const CGmCoordSystem&),
                 void (CGmVector::*ofVector)(const CGmCoordSystem&));

  CGmPoint center_;
  CGmVector lengthVector_{1, 0, 0};
  CGmVector heightVector_{0, 0, 1};
  double width_ = 1;
};

#pragma once

#include "tervane/geometry/item_block.h"
#include "tervane/geometry/point.h"

class CGmModel;

/// A growable list of points: a polyline, a polygon or a point set. Copies are deep. A member that cannot
/// grow the array leaves it empty and returns false. Any argument may be, or point into, the array itself.
class TERVANE_API CGmPointArray {
 public:
  CGmPointArray();
  CGmPointArray(const CGmPointArray& other);
  CGmPointArray(const gm_point* points, int n);
  CGmPointArray& operator=(const CGmPointArray& other);
  ~CGmPointArray();

  void reset();
  /// Makes room for `n` more points.
  bool preAlloc(int n);

  int length() const;
  /// For the flat functions. Null when there is no block; valid until the array next grows.
  gm_point* arrayPtr();
  const gm_point* arrayPtr() const;

  /// (0, 0, 0) outside the array.
  CGmPoint operator[](int index) const;
  CGmPoint pointAt(int index) const;
  /// False, and nothing changes, outside the array.
  bool getAt(int index, CGmPoint& p) const;
  bool setAt(int index, const CGmPoint& p);
  bool removeAt(int index);

  bool append(const CGmPoint& p);
  bool append(const CGmPointArray& other);
  bool append(const gm_point* points, int n);
  /// An index at or past the end appends; a negative one gives false.
  bool insertAt(int index, const CGmPoint& p);

  void swapOrder();
  /// Moves every point by `d` along `v`; a null vector moves nothing.
  void move(const CGmVector& v, double d);
  void transFrom(const CGmCoordSystem& cs);
  void transTo(const CGmCoordSystem& cs);

  // Builders. Each replaces the points, and leaves none when it returns false. Arcs run counter-clockwise
  // about the normal; a `step` is a positive angle in radians, and `n` at least 1.

  bool buildArc3p(const CGmPoint& start, const CGmPoint& mid, const CGmPoint& end, double step);
  bool buildArc(const CGmPoint& center, const CGmVector& normal, const CGmPoint& start, const CGmPoint& end,
                double step);
  bool buildArcNp(const CGmPoint& center, const CGmVector& normal, const CGmPoint& start, const CGmPoint& end,
                  int n);
  /// The first point of a circle is not repeated.
  bool buildCircle(const CGmPoint& center, double radius, const CGmVector& normal, const CGmVector& startDir,
                   int n);
  bool buildCircle(const CGmPoint& center, double radius, const CGmVector& normal, int n);
  /// At z = 0, whatever the centre's height.
  bool buildCircleXy(const CGmPoint& center, double radius, int n);
  /// `baseAxis` leads from the centre to the point at angle 0; `ratio` is the other radius over its length.
  bool buildEllipseArc(const CGmPoint& center, const CGmVector& normal, const CGmVector& baseAxis,
                       double startAngle, double endAngle, double ratio, double step);
  bool buildEllipseArcNp(const CGmPoint& center, const CGmVector& normal, const CGmVector& baseAxis,
                         double startAngle, double endAngle, double ratio, int n);
  /// The counter-clockwise outline of a band about `line`.
  bool buildEdgesXy(const CGmPointArray& line, double width);
  /// `line` shifted sideways in the plane of `normal`, to the side that `refDir` shows at its start.
  bool buildOffset(const CGmPointArray& line, const CGmVector& normal, const CGmVector& refDir,
                   double distance);
  /// The common part of two convex polygons, at z = 0; false if there is none.
  bool buildUnionXy(const CGmPointArray& a, const CGmPointArray& b);

  // The points as an open polyline. An empty array gives false, the point (0, 0, 0) and the direction
  // (1, 0, 0).

  /// The polyline's length.
  double distance() const;
  /// -1 for an empty array.
  double distanceTo(const CGmPoint& p) const;
  bool getBoundingBox(CGmPoint& low, CGmPoint& high) const;
  bool getNearestPointTo(const CGmPoint& p, CGmPoint& nearest) const;
  bool getNearestPointToAndDir(const CGmPoint& p, CGmPoint& nearest, CGmVector& dir) const;
  /// Beyond the end these give the last point and false.
  bool getPointAtDistance(CGmPoint& p, double distance) const;
  bool getPointAndDirAtDistance(CGmPoint& p, CGmVector& dir, double distance) const;

  // The points as a closed polygon.

  double areaXy() const;
  /// 0 outside, 1 on the border, 2 inside.
  int pointInsideXy(const CGmPoint& p) const;
  /// 1 for clockwise, else -1.
  int polygonOrientation() const;
  /// Polygons that touch overlap too.
  bool isOverlapping(const CGmPointArray& other) const;
  /// Whether part of `segment` lies in or on the polygon, and how long that part is.
  bool lineSegInsideXy(const CGmLineSegment& segment, double& length) const;
  /// Whether the polygon can be triangulated; `code` is the status of the trial.
  bool isAreaSensibleXy(int& code) const;
  /// The area of the common part, and whether there is one. `code` is 0, or a negative failure status.
  bool getUnionAreaXy(const CGmPointArray& other, double& area, int& code) const;
  /// The unit normal about which the points run counter-clockwise; (0, 0, 1) and false if they span no plane.
  bool getPlaneNormal(CGmVector& normal) const;
  /// Replaces `model` by faces at height `z` that cover the polygon; a triangle keeps its own heights. The
  /// outline gets `linetype` and each cut, once, `diagonalLinetype`. With `quads` no face has more than four
  /// corners.
  bool buildConvexPolygonModelXy(CGmModel& model, short linetype, short diagonalLinetype, bool quads,
                                 double z) const;

 private:
  tervane::ItemBlock<CGmPoint> block_;
};
static_assert(sizeof(CGmPointArray) == 16 && alignof(CGmPointArray) == 1);

/// An owning list of point arrays. Copies are deep. When memory runs out the list is left empty and the
/// result is false. Any argument may be the list itself or one of its arrays.
class TERVANE_API CGmPointArrayArray {
 public:
  CGmPointArrayArray();
  CGmPointArrayArray(const CGmPointArrayArray& other);
  CGmPointArrayArray& operator=(const CGmPointArrayArray& other);
  ~CGmPointArrayArray();

  void reset();
  bool copyFrom(const CGmPointArrayArray& other);

  int length() const;
  /// Outside the list, a shared empty array that must not be changed.
  CGmPointArray& operator[](int index) const;

  bool append(const CGmPointArray& points);
  bool append(const CGmPointArrayArray& other);
  bool append(const gm_point* points, int n);
  /// False outside the list.
  bool removeAt(int index);

 protected:
  static CGmPointArray& emptyDummy();

 private:
  tervane::ItemBlock<CGmPointArray*> block_;
};

extern "C" {

/// Appends a planar polygon, convex or not, as faces of at most four corners. Its outline gets `linetype`
/// and the cuts are undrawn. 0; -1, with nothing appended, if it has no area or cannot be cut; or -2.
TERVANE_API int gm_pface_polygon(const CGmPointArray* polygon, gm_model* model, uint16_t linetype);
}

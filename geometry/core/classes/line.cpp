// Lines, segments, planes and boxes.

#include "tervane/geometry/line.h"

#include "geometry/core/classes/conversions.h"
#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"

using namespace tervane;

namespace {

// A point closer than this to the line's own point gets coordinate 0, since the direction towards
// it would mean nothing.
constexpr double kAtLinePoint = 1e-9;

// Writes out in both cases, so the return value alone tells a found point from the fallback.
bool storeIfFound(std::optional<Vec3> found, const CGmPoint& otherwise, CGmPoint& out) {
  out = found ? toPoint(*found) : otherwise;
  return found.has_value();
}

// A line in the form that the math functions take; unit has length 1 because CGmLine normalizes
// its direction.
struct Ray {
  Vec3 point, unit;
};

Ray rayOf(const CGmLine& line) {
  CGmPoint point;
  CGmVector direction;
  line.get(point, direction);
  return {toVec3(point), toVec3(direction)};
}

}  // namespace

CGmLine::CGmLine(const CGmPoint& p1, const CGmPoint& p2) : point_(p1) { direction_.buildUnitVector(p1, p2); }
CGmLine::CGmLine(const CGmPoint& point, const CGmVector& direction) { set(point, direction); }

// Normalizes the direction, which rayOf and the distance methods pass on as a unit vector.
void CGmLine::set(const CGmPoint& point, const CGmVector& direction) {
  point_ = point;
  direction_ = direction.normCopy();
}

void CGmLine::get(CGmPoint& point, CGmVector& direction) const {
  point = point_;
  direction = direction_;
}

CGmVector CGmLine::direction() const { return direction_; }

double CGmLine::distanceTo(const CGmPoint& p) const {
  return distanceToLine(toVec3(p), toVec3(point_), toVec3(direction_));
}

double CGmLine::distanceTo(const CGmLine& other) const {
  return distanceLineToLine(toVec3(point_), toVec3(direction_), toVec3(other.point_),
                            toVec3(other.direction_));
}

double CGmLine::distanceTo(const CGmLineSegment& segment) const { return segment.distanceTo(*this); }

double CGmLine::distanceToXy(const CGmPoint& p) const {
  return distanceToLineXy(toVec3(p), toVec3(point_), toVec3(direction_));
}

bool CGmLine::getNearestPointTo(const CGmPoint& p, CGmPoint& out) const {
  out = toPoint(footOnLine(toVec3(point_), toVec3(direction_), toVec3(p)));
  return true;
}

bool CGmLine::getNearestPointTo(const CGmLine& other, CGmPoint& out) const {
  // The nearest point is the one sought at distance 0.
  return getPointAtDistFrom(0, other, out);
}

// Finds the point of the segment nearest to this line, then drops it onto the line.
bool CGmLine::getNearestPointTo(const CGmLineSegment& segment, CGmPoint& out) const {
  CGmPoint onSegment;
  segment.getNearestPointTo(*this, onSegment);
  return getNearestPointTo(onSegment, out);
}

bool CGmLine::getPointAtDistFrom(double distance, const CGmLine& other, CGmPoint& out) const {
  const LineApproach approach = approachLine(toVec3(point_), toVec3(direction_), toVec3(other.point_),
                                             toVec3(other.direction_), distance);
  // The point is written whatever the outcome. The comparison below depends on the order of the
  // outcome values: those from kFound upwards count as success.
  out = toPoint(approach.point);
  return approach.outcome >= LineApproach::kFound;
}

bool CGmLine::getIntersectionPoint(const CGmPlane& plane, CGmPoint& out) const {
  return plane.getIntersectionPoint(*this, out);
}

bool CGmLine::getIntersectionPoint(const CGmBox& box, CGmPoint& out, int& code) const {
  return box.getIntersectionPoint(*this, out, code);
}

// Crosses the lines as seen in the xy plane; without a crossing out becomes a default point.
bool CGmLine::getIntersectionPointXy(const CGmLine& other, CGmPoint& out) const {
  return storeIfFound(
      crossLinesXy(toVec3(point_), toVec3(direction_), toVec3(other.point_), toVec3(other.direction_)),
      CGmPoint(), out);
}

// Gives the distance from the line's own point, negative when p lies behind it. It is a coordinate
// along the line only for points on it: from the origin along x, (-3, 0, 0) gives -3, but (3, 4,
// 0) gives 5 and not 3.
double CGmLine::pointCoordinate(const CGmPoint& p) const {
  const double away = point_.distanceTo(p);
  if (away < kAtLinePoint) return 0;
  return direction_.angleTo(p - point_) > kHalfPi ? -away : away;
}

void CGmLine::transFrom(const CGmCoordSystem& cs) {
  point_.transFrom(cs);
  direction_.transFrom(cs);
  // The system may stretch vectors, so the direction is brought back to unit length.
  direction_.norm();
}

void CGmLine::transTo(const CGmCoordSystem& cs) {
  point_.transTo(cs);
  direction_.transTo(cs);
  direction_.norm();
}

CGmLineSegment::CGmLineSegment(const CGmPoint& start, const CGmPoint& end) : start_(start), end_(end) {}

void CGmLineSegment::set(const CGmPoint& start, const CGmPoint& end) { *this = CGmLineSegment(start, end); }

void CGmLineSegment::get(CGmPoint& start, CGmPoint& end) const {
  start = start_;
  end = end_;
}

double CGmLineSegment::distanceTo(const CGmPoint& p) const {
  return distanceToSegment(toVec3(p), toVec3(start_), toVec3(end_));
}

double CGmLineSegment::distanceTo(const CGmLineSegment& other) const {
  return distanceSegmentToSegment(toVec3(start_), toVec3(end_), toVec3(other.start_), toVec3(other.end_));
}

double CGmLineSegment::distanceTo(const CGmLine& line) const {
  const Ray ray = rayOf(line);
  return distanceSegmentToLine(toVec3(start_), toVec3(end_), ray.point, ray.unit);
}

double CGmLineSegment::distanceToXy(const CGmPoint& p) const {
  return distanceToSegmentXy(toVec3(p), toVec3(start_), toVec3(end_));
}

bool CGmLineSegment::getNearestPointTo(const CGmPoint& p, CGmPoint& out) const {
  out = toPoint(nearestOnSegment(toVec3(start_), toVec3(end_), toVec3(p)).point);
  return true;
}

// Falls back to the start of this segment, with false, if no nearest point is found.
bool CGmLineSegment::getNearestPointTo(const CGmLineSegment& other, CGmPoint& out) const {
  return storeIfFound(
      nearestOnSegmentToSegment(toVec3(start_), toVec3(end_), toVec3(other.start_), toVec3(other.end_)),
      start_, out);
}

bool CGmLineSegment::getNearestPointTo(const CGmLine& line, CGmPoint& out) const {
  const Ray ray = rayOf(line);
  const SegmentPoint nearest = nearestOnSegmentToLine(toVec3(start_), toVec3(end_), ray.point, ray.unit);
  // Written even when the place is undefined, so check the return value before using the point.
  out = toPoint(nearest.point);
  return nearest.place != SegmentPoint::kUndefined;
}

bool CGmLineSegment::getIntersectionPointXy(const CGmLineSegment& other, CGmPoint& out) const {
  const SegmentCrossing crossing =
      crossSegmentsXy(toVec3(start_), toVec3(end_), toVec3(other.start_), toVec3(other.end_));
  // With no crossing point out becomes the origin. True is returned only if the crossing lies on
  // both segments.
  out = toPoint(crossing.point.value_or(kOrigin));
  return crossing.outcome == SegmentCrossing::kOnBoth;
}

bool CGmLineSegment::isHorizontal() const { return (end_ - start_).isHorizontal(); }
bool CGmLineSegment::isHorizontal(double tolerance) const { return (end_ - start_).isHorizontal(tolerance); }
bool CGmLineSegment::isVertical() const { return (end_ - start_).isVertical(); }
bool CGmLineSegment::isVertical(double tolerance) const { return (end_ - start_).isVertical(tolerance); }

void CGmLineSegment::transFrom(const CGmCoordSystem& cs) {
  start_.transFrom(cs);
  end_.transFrom(cs);
}

void CGmLineSegment::transTo(const CGmCoordSystem& cs) {
  start_.transTo(cs);
  end_.transTo(cs);
}

CGmPlane::CGmPlane(const CGmPoint& point, const CGmVector& normal) { set(point, normal); }

void CGmPlane::set(const CGmPoint& point, const CGmVector& normal) {
  point_ = point;
  // The unit normal is what makes the dot product in signedDistanceTo a true distance: a normal of
  // (0, 0, 2) is kept as (0, 0, 1), so a point 3 above the plane measures 3 and not 6.
  normal_ = normal.normCopy();
}

void CGmPlane::get(CGmPoint& point, CGmVector& normal) const {
  point = point_;
  normal = normal_;
}

double CGmPlane::distanceTo(const CGmPoint& p) const { return std::abs(signedDistanceTo(p)); }
// Positive on the side that the normal points to, negative on the other.
double CGmPlane::signedDistanceTo(const CGmPoint& p) const { return normal_.dotProduct(p - point_); }

bool CGmPlane::getNearestPointTo(const CGmPoint& p, CGmPoint& out) const {
  // Sends a line through p along the normal, which meets the plane at the nearest point. If none
  // is found, out is p itself.
  return storeIfFound(intersectLinePlane(toVec3(p), toVec3(normal_), toVec3(point_), toVec3(normal_)), p,
                      out);
}

// If the line does not meet the plane, returns false and sets out to the line's own point.
bool CGmPlane::getIntersectionPoint(const CGmLine& line, CGmPoint& out) const {
  const Ray ray = rayOf(line);
  return storeIfFound(intersectLinePlane(ray.point, ray.unit, toVec3(point_), toVec3(normal_)),
                      toPoint(ray.point), out);
}

void CGmPlane::transFrom(const CGmCoordSystem& cs) {
  point_.transFrom(cs);
  normal_.transFrom(cs);
  normal_.norm();
}

void CGmPlane::transTo(const CGmCoordSystem& cs) {
  point_.transTo(cs);
  normal_.transTo(cs);
  normal_.norm();
}

// Length and height are kept as the lengths of their vectors. Width is a plain number, because its
// direction follows from the other two.
CGmBox::CGmBox(const CGmPoint& center, const CGmVector& direction, const CGmVector& normal, double length,
               double width, double height)
    : center_(center),
      lengthVector_(direction.normCopy() * length),
      heightVector_(normal.normCopy() * height),
      width_(width) {}

void CGmBox::set(const CGmPoint& center, const CGmVector& direction, const CGmVector& normal, double length,
                 double width, double height) {
  *this = CGmBox(center, direction, normal, length, width, height);
}

void CGmBox::get(CGmPoint& center, CGmVector& direction, CGmVector& normal, double& length, double& width,
                 double& height) const {
  center = center_;
  // Direction and size are both read back from one vector, so a box of length 0 has no direction
  // left to return, and a length of -2 along x comes back as 2 along -x.
  direction = lengthVector_.normCopy();
  normal = heightVector_.normCopy();
  length = lengthVector_.length();
  width = width_;
  height = heightVector_.length();
}

bool CGmBox::getIntersectionPoint(const CGmLine& line, CGmPoint& out, int& code) const {
  const Ray ray = rayOf(line);
  const BoxHit hit = intersectLineBox(ray.point, ray.unit, toVec3(center_), normalized(toVec3(lengthVector_)),
                                      normalized(toVec3(heightVector_)),
                                      {lengthVector_.length(), width_, heightVector_.length()});
  out = toPoint(hit.point);
  // The sign of the face tells hit from miss and its size is the code: face -3 returns false with
  // code 3. Zero counts as a hit, and the point is written either way.
  code = std::abs(hit.face);
  return hit.face >= 0;
}

void CGmBox::transFrom(const CGmCoordSystem& cs) {
  transform(cs, &CGmPoint::transFrom, &CGmVector::transFrom);
}
void CGmBox::transTo(const CGmCoordSystem& cs) { transform(cs, &CGmPoint::transTo, &CGmVector::transTo); }

// Serves both directions of conversion, which differ just in the member functions passed in.
void CGmBox::transform(const CGmCoordSystem& cs, void (CGmPoint::*ofPoint)(const CGmCoordSystem&),
                       void (CGmVector::*ofVector)(const CGmCoordSystem&)) {
  // Must be worked out before the loop below changes the two vectors it is derived from.
  CGmVector across = heightVector_.normCopy().normCrossProduct(lengthVector_.normCopy());
  // A flat box has no direction across, and keeps its width.
  const bool isFlat = across.length() == 0;
  // Gives the width a vector of its own, so that it is converted like the others and its new
  // length can be read back. If the system doubles lengths in that direction, a width of 3 becomes
  // 6.
  across *= width_;
  (center_.*ofPoint)(cs);
  // Vectors are converted apart from the center, since the origin of the system must move the
  // center alone.
  for (CGmVector* vector : {&lengthVector_, &heightVector_, &across}) (vector->*ofVector)(cs);
  if (!isFlat) width_ = across.length();
}

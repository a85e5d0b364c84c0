/*
 * Answers questions about a point array taken as a polyline or polygon: lengths, nearest points,
 * areas, overlaps, normal and a face model. Most methods pass the array's pointer and length to a
 * flat gm_poly function and turn its status into a bool, with results handed out through reference
 * arguments. The array itself is not changed. Where a method gives both a code and a bool, the two
 * can differ in meaning, as in getUnionAreaXy().
 */
#include "foundation/numeric.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/polygons/planar_faces.h"
#include "tervane/geometry/line.h"
#include "tervane/geometry/point_lists.h"
#include "tervane/geometry/polygon_overlap.h"
#include "tervane/geometry/triangulation.h"

using namespace tervane;

namespace {

// gm_poly_unionarea_xy() returns its failure status in place of an area.
constexpr double kStatusBelow = -0.1;
// Areas up to this size count as none, so that polygons which merely touch are not reported as
// sharing one.
constexpr double kNoArea = 1e-7;

}  // namespace

double CGmPointArray::distance() const { return gm_poly_distance(arrayPtr(), length()); }
double CGmPointArray::distanceTo(const CGmPoint& p) const {
  return distanceToPolyline(pointsOf(*this), toVec3(p));
}

bool CGmPointArray::getBoundingBox(CGmPoint& low, CGmPoint& high) const {
  gm_poly_bounding_box(arrayPtr(), length(), low, high);
  // An empty array has no box, so `low` and `high` mean something only if this is true.
  return length() > 0;
}

bool CGmPointArray::getNearestPointTo(const CGmPoint& p, CGmPoint& nearest) const {
  return gm_poly_p_nearest_to_p(arrayPtr(), length(), p, nearest, nullptr) == kSuccess;
}

bool CGmPointArray::getNearestPointToAndDir(const CGmPoint& p, CGmPoint& nearest, CGmVector& dir) const {
  return gm_poly_p_nearest_to_p(arrayPtr(), length(), p, nearest, dir) == kSuccess;
}

bool CGmPointArray::getPointAtDistance(CGmPoint& p, double distance) const {
  return gm_poly_point_at_dist(arrayPtr(), length(), distance, p) == kSuccess;
}

bool CGmPointArray::getPointAndDirAtDistance(CGmPoint& p, CGmVector& dir, double distance) const {
  return gm_poly_point_and_dir_at_dist(arrayPtr(), length(), distance, p, dir) == kSuccess;
}

double CGmPointArray::areaXy() const { return gm_poly_area_xy(arrayPtr(), length()); }
int CGmPointArray::pointInsideXy(const CGmPoint& p) const {
  return gm_poly_point_inside_xy(p, arrayPtr(), length());
}
int CGmPointArray::polygonOrientation() const {
  // The result is 1 or -1 and never 0: a polygon with an area of exactly zero falls to -1.
  return gm_poly_signed_area_xy(arrayPtr(), length()) < 0 ? 1 : -1;
}

bool CGmPointArray::isOverlapping(const CGmPointArray& other) const {
  return gm_poly_overlaps_xy(arrayPtr(), length(), other.arrayPtr(), other.length()) > 0;
}

bool CGmPointArray::lineSegInsideXy(const CGmLineSegment& segment, double& length) const {
  CGmPoint start, end;
  segment.get(start, end);
  // The parameter `length` hides the method length() here, so the count is taken from the block.
  return gm_poly_lineseg_inside_xy(start, end, arrayPtr(), block_.count, &length) > 0;
}

bool CGmPointArray::isAreaSensibleXy(int& code) const {
  code = gm_poly_check_area_xy(arrayPtr(), length());
  return code == kSuccess;
}

bool CGmPointArray::getUnionAreaXy(const CGmPointArray& other, double& area, int& code) const {
  const double common = length() > 0 && other.length() > 0
                            ? gm_poly_unionarea_xy(arrayPtr(), length(), other.arrayPtr(), other.length())
                            : kBadArgument;
  // A slightly negative area is not a failure: -0.05 lies above the limit and keeps the success
  // code, though the method returns false. False alone therefore does not tell a failure from
  // polygons without a common area; `code` does.
  const bool failed = common < kStatusBelow;
  code = failed ? truncateTo(common) : kSuccess;
  area = failed ? 0 : common;
  return area > kNoArea;
}

bool CGmPointArray::getPlaneNormal(CGmVector& normal) const {
  const std::optional<Vec3> found = polygonNormal(pointsOf(*this));
  // Without a normal the caller still gets the Z axis, and false tells that it is a substitute.
  normal = toVector(found.value_or(kAxisZ));
  return found.has_value();
}

bool CGmPointArray::buildConvexPolygonModelXy(CGmModel& model, short linetype, short diagonalLinetype,
                                              bool quads, double z) const {
  const ConvexFaceStyle style{static_cast<Linetype>(linetype), static_cast<Linetype>(diagonalLinetype), quads,
                              z};
  // The model is emptied before the faces are tried, so its former nodes are lost even if the
  // polygon is refused.
  model.reset();
  return writeTo(model, [&](NodeWriter& out) {
           return addConvexFacesXy(pointsOf(*this), style, out) ? kSuccess : kBadArgument;
         }) == kSuccess;
}

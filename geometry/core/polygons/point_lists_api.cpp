/*
 * Flat entry points for lists of points, which turn pointers and counts into spans and vectors,
 * call the C++ measures and store the answers in the caller's arrays. Little is computed here
 * beyond checks on the arguments and the removal of a point. The integer results differ in
 * meaning: many are a status, but some are a count, a location or a yes or no, so callers cannot
 * compare them all with kSuccess.
 */
#include <cstring>

#include "foundation/numeric.h"
#include "geometry/core/flat_arguments.h"
#include "geometry/core/polygons/measures.h"
#include "geometry/core/polygons/polyline_measures.h"
#include "geometry/core/status.h"
#include "tervane/geometry/point_lists.h"

using namespace tervane;

namespace {

// Stores the point and direction even when the station was not found. A distance beyond the end
// thus yields the last point together with kBadArgument.
int storeStation(const Station& station, double point[3], double dir[3]) {
  station.point.storeTo(point);
  station.direction.storeTo(dir);
  return station.found ? kSuccess : kBadArgument;
}

}  // namespace

double gm_direction_angle_xy(const double a[3], const double b[3]) {
  // A missing vector gives an angle of 0; there is no separate error value.
  if (!given(a, b)) return 0;
  return directionAngleXy(Vec3::from(a), Vec3::from(b));
}

double gm_poly_signed_area_xy(const gm_point* points, int n) { return signedAreaXy(pointsAt(points, n)); }
double gm_poly_area_xy(const gm_point* points, int n) { return areaXy(pointsAt(points, n)); }
double gm_poly_distance(const gm_point* points, int n) { return polylineLength(pointsAt(points, n)); }

void gm_poly_bounding_box(const gm_point* points, int n, double low[3], double high[3]) {
  const PointBounds bounds = boundsOf(pointsAt(points, n));
  bounds.low.storeTo(low);
  bounds.high.storeTo(high);
}

int gm_poly_centroid_xy(double out[3], const gm_point* points, int n) {
  // An empty list has no centroid, and `out` is left as it was.
  if (pointsAt(points, n).empty()) return kBadArgument;
  centroidXy(pointsAt(points, n)).storeTo(out);
  return kSuccess;
}

void gm_poly_copy(gm_point* dst, const gm_point* src, int n) {
  // The ranges may overlap, as they do when gm_poly_remove_point_at() closes a gap within one
  // array, so this must stay a memmove.
  if (dst != nullptr && src != nullptr && n > 0) std::memmove(dst, src, n * sizeof(gm_point));
}

int gm_poly_remove_point_at(int index, gm_point* points, int* count) {
  if (points == nullptr || count == nullptr || !isIndexInto(index, *count)) return kBadArgument;
  // Lowered first, so that the new count less `index` is the number of points behind the gap.
  // Removing index 1 of 5 moves 4 - 1 = 3 points down; removing the last moves 0, which
  // gm_poly_copy() ignores.
  --*count;
  gm_poly_copy(points + index, points + index + 1, *count - index);
  return kSuccess;
}

int gm_poly_area_remove_dummy_points_xy(gm_point* points, int* count) {
  if (count == nullptr) return kBadArgument;
  *count = static_cast<int>(removeDummyPointsXy(pointsAt(points, *count)));
  // The new count has been stored by now, so the caller's count is also changed when fewer than
  // three points remain and the call fails.
  return *count >= 3 ? kSuccess : kBadArgument;
}

int gm_poly_point_inside_xy(const double p[3], const gm_point* points, int n) {
  if (!given(p)) return kBadArgument;
  // The answer is the number of a Location, not a status.
  return static_cast<int>(locateXy(Vec3::from(p), pointsAt(points, n)));
}

int gm_poly_overlaps_xy(const gm_point* a, int na, const gm_point* b, int nb) {
  return polygonsOverlapXy(pointsAt(a, na), pointsAt(b, nb));
}

int gm_poly_lineseg_inside_xy(const double start[3], const double end[3], const gm_point* points, int n,
                              double* length) {
  if (!given(start, end)) return kBadArgument;
  // Kept outside the guarded work, so that `length` receives 0 if that work stops before it has a
  // result.
  double found = 0;
  const int status = guardedStatus([&]() -> int {
    const auto inside = lengthInsideXy(Vec3::from(start), Vec3::from(end), pointsAt(points, n));
    found = inside.value_or(0);
    // Becomes 1 if a length could be found and 0 if not, the reverse of the usual reading in which
    // 0 is kSuccess.
    return inside.has_value();
  });
  if (length != nullptr) *length = found;
  return status;
}

int gm_poly_p_nearest_to_p(const gm_point* points, int n, const double p[3], double nearest[3],
                           double dir[3]) {
  if (!given(p)) return kBadArgument;
  return storeStation(nearestStation(pointsAt(points, n), Vec3::from(p)), nearest, dir);
}

int gm_poly_point_at_dist(const gm_point* points, int n, double distance, double out[3]) {
  return gm_poly_point_and_dir_at_dist(points, n, distance, out, nullptr);
}

int gm_poly_point_and_dir_at_dist(const gm_point* points, int n, double distance, double out[3],
                                  double dir[3]) {
  return storeStation(stationAt(pointsAt(points, n), distance), out, dir);
}

int gm_poly_build_offset(gm_point* out, int* outCount, const gm_point* points, int n, const double normal[3],
                         const double refDir[3], double distance) {
  if (!given(normal, refDir)) return kBadArgument;
  // Without `out` nothing is computed and the count is 0. The output span has `n` points, the most
  // that an offset of `n` points can need.
  const size_t count = out == nullptr ? 0
                                      : offsetPolyline(pointsAt(points, n), Vec3::from(normal),
                                                       Vec3::from(refDir), distance, pointsAt(out, n));
  if (outCount != nullptr) *outCount = static_cast<int>(count);
  return count > 0 ? kSuccess : kBadArgument;
}

int gm_poly_edgepoints_xy(const gm_point* points, int n, double width, gm_point* out) {
  // The outline has two points for each point of the line, and 2 * n must fit in an int.
  if (out == nullptr || n < 2 || n > INT32_MAX / 2) return 0;
  return static_cast<int>(bandOutlineXy(pointsAt(points, n), width, pointsAt(out, 2 * n)));
}

void gm_poly_band_corners_xy(const double previous[3], const double p[3], const double next[3], double width,
                             double left[3], double right[3]) {
  if (!given(p)) return;
  // Either neighbour may be null, which marks an end of the line. Only `p` is required, and
  // without it `left` and `right` stay untouched.
  const BandCorners corners =
      bandCornersXy(Vec3::fromOptional(previous), Vec3::from(p), Vec3::fromOptional(next), width);
  corners.left.storeTo(left);
  corners.right.storeTo(right);
}

/*
 * Gives C callers the curve and polyline routines through bare arrays. The functions test the
 * pointers they need with given(), turn the arrays into vectors and point spans, and leave the
 * geometry to routines such as fillArc() and fillEllipse(). When a needed pointer is missing,
 * those with a result return kBadArgument and the void ones simply return, in both cases before
 * anything is written.
 */
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/curves/tessellation.h"
#include "tervane/geometry/tessellation.h"

using namespace tervane;

int gm_poly_arc(const double centre[3], const double normal[3], const double start[3], const double end[3],
                double step, gm_point* out) {
  if (!given(centre, normal, start, end, out)) return kBadArgument;
  // No capacity comes in here, so the span of one point serves just to get at the raw pointer. The
  // caller must have made room for as many points as the arc takes at this `step`.
  return fillArc({vectorAt(centre), vectorAt(normal), vectorAt(start), vectorAt(end)}, step,
                 pointsAt(out, 1).data());
}

int gm_poly_arc_3p(const double centre[3], const double start[3], const double mid[3], const double end[3],
                   double step, gm_point* out) {
  // `centre` and `mid` may be left out, so they are not tested here but handed on as optionals.
  if (!given(start, end, out)) return kBadArgument;
  return fillArcThrough(optionalVectorAt(centre), vectorAt(start), optionalVectorAt(mid), vectorAt(end), step,
                        pointsAt(out, 1).data());
}

void gm_poly_arc_n(const double centre[3], const double normal[3], const double start[3], const double end[3],
                   int n, gm_point* out) {
  if (!given(centre, normal, start, end, out)) return;
  fillArcEvenly({vectorAt(centre), vectorAt(normal), vectorAt(start), vectorAt(end)}, pointsAt(out, n));
}

void gm_poly_circle(const double centre[3], double radius, const double normal[3], const double startDir[3],
                    gm_point* out, int n) {
  if (!given(centre, normal, out)) return;
  fillCircle(vectorAt(centre), radius, vectorAt(normal), optionalVectorAt(startDir), pointsAt(out, n));
}

void gm_poly_circle_xy(const double centre[3], double radius, gm_point* out, int n) {
  if (!given(centre, out)) return;
  fillCircleXy(vectorAt(centre), radius, pointsAt(out, n));
}

int gm_poly_ellipse_nmax(const double centre[3], const double normal[3], const double baseAxis[3],
                         double startAngle, double endAngle, double ratio, double step, gm_point* out,
                         int maxCount) {
  if (!given(centre, normal, baseAxis, out)) return kBadArgument;
  return fillEllipse({vectorAt(centre), vectorAt(normal), vectorAt(baseAxis), startAngle, endAngle, ratio},
                     step, pointsAt(out, maxCount));
}

int gm_poly_ellipse(const double centre[3], const double normal[3], const double baseAxis[3],
                    double startAngle, double endAngle, double ratio, double step, gm_point* out) {
  if (!given(centre, normal, baseAxis, out)) return kBadArgument;
  // `out` is treated as having room for kDefaultEllipsePointLimit points, however few the caller
  // expects.
  return gm_poly_ellipse_nmax(centre, normal, baseAxis, startAngle, endAngle, ratio, step, out,
                              kDefaultEllipsePointLimit);
}

void gm_poly_ellipse_n(const double centre[3], const double normal[3], const double baseAxis[3],
                       double startAngle, double endAngle, double ratio, int n, gm_point* out) {
  if (!given(centre, normal, baseAxis, out)) return;
  fillEllipseEvenly({vectorAt(centre), vectorAt(normal), vectorAt(baseAxis), startAngle, endAngle, ratio},
                    pointsAt(out, n));
}

int gm_poly_densify(gm_point* points, int n, int target) {
  if (!given(points)) return kBadArgument;
  // Nothing to add: 5 points with a target of 3 stay 5, and the array is not touched. With 2
  // points and a target of 5 the call goes on and returns 5.
  if (n < 1 || n >= target) return n;
  // The points are spread out in place, so the array must have room for `target` points and not
  // just for the `n` it holds.
  densify(pointsAt(points, target), n);
  return target;
}

int gm_poly_plane(const gm_point* points, int n, double point[3], double normal[3]) {
  if (!given(points, point, normal)) return kBadArgument;
  const std::optional<PointsPlane> found = planeOfPoints(pointsAt(points, n));
  // Without a plane the caller still gets usable numbers, the world's XY plane, and has to tell
  // the two cases apart by the result.
  const PointsPlane plane = found.value_or(PointsPlane{kOrigin, kAxisZ});
  plane.point.storeTo(point);
  plane.normal.storeTo(normal);
  return successIf(found.has_value());
}

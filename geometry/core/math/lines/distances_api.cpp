/*
 * Answers distance and nearest-point questions for C callers by turning their arrays into vectors
 * and calling the routines of nearest.h. Functions that return a distance give 0 when a pointer is
 * missing, the same number as for things that touch, so callers who need the difference must check
 * their pointers first. Functions that produce a point return kBadArgument in that case and leave
 * `out` alone. Otherwise they write `out` even when no proper answer exists, and the returned code
 * tells which it was.
 */
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/lines/nearest.h"
#include "tervane/geometry/distances.h"

using namespace tervane;

namespace {

// The result is not a success flag but the place on the segment that the search reports along with
// its point.
int store(const SegmentPoint& nearest, double out[3]) {
  nearest.point.storeTo(out);
  return nearest.place;
}

int storeOr(std::optional<Vec3> found, const double fallback[3], double out[3]) {
  // value_or() yields a whole vector before storeTo() writes, so `out` may be the same array as
  // `fallback`. The fallback is read even when a point was found, so it has to be a valid array in
  // both cases.
  found.value_or(vectorAt(fallback)).storeTo(out);
  return successIf(found.has_value());
}

}  // namespace

double gm_distance_p_line(const double p[3], const double linePoint[3], const double unitDir[3]) {
  if (!given(p, linePoint, unitDir)) return 0;
  return distanceToLine(vectorAt(p), vectorAt(linePoint), vectorAt(unitDir));
}

double gm_distance_p_line_xy(const double p[3], const double linePoint[3], const double dir[3]) {
  if (!given(p, linePoint, dir)) return 0;
  return distanceToLineXy(vectorAt(p), vectorAt(linePoint), vectorAt(dir));
}

double gm_distance_p_lineseg(const double p[3], const double a[3], const double b[3]) {
  if (!given(p, a, b)) return 0;
  return distanceToSegment(vectorAt(p), vectorAt(a), vectorAt(b));
}

double gm_distance_p_lineseg_xy(const double p[3], const double a[3], const double b[3]) {
  if (!given(p, a, b)) return 0;
  return distanceToSegmentXy(vectorAt(p), vectorAt(a), vectorAt(b));
}

double gm_distance_p_plane(const double p[3], const double planePoint[3], const double unitNormal[3]) {
  if (!given(p, planePoint, unitNormal)) return 0;
  return distanceToPlane(vectorAt(p), vectorAt(planePoint), vectorAt(unitNormal));
}

double gm_signed_distance_p_plane(const double p[3], const double planePoint[3], const double unitNormal[3]) {
  if (!given(p, planePoint, unitNormal)) return 0;
  // Positive on the side that the normal points to and negative on the other. A point at height 3
  // over a plane at height 5 with an upward unit normal gives -2.
  return heightAbovePlane(vectorAt(p), vectorAt(planePoint), vectorAt(unitNormal));
}

double gm_distance_poly_p(const gm_point* points, int n, const double p[3]) {
  if (!given(points, p)) return 0;
  // The vertices go in as a span of `n` points, so `n` counts points and not segments.
  return distanceToPolyline(pointsAt(points, n), vectorAt(p));
}

double gm_distance_line_line(const double p[3], const double unitDir[3], const double q[3],
                             const double unitDir2[3]) {
  if (!given(p, unitDir, q, unitDir2)) return 0;
  return distanceLineToLine(vectorAt(p), vectorAt(unitDir), vectorAt(q), vectorAt(unitDir2));
}

double gm_distance_lineseg_line(const double a[3], const double b[3], const double q[3],
                                const double unitDir2[3]) {
  if (!given(a, b, q, unitDir2)) return 0;
  // The first pair of arrays are two end points, while the second is a point and a direction. They
  // have the same type, so a mix-up compiles without complaint.
  return distanceSegmentToLine(vectorAt(a), vectorAt(b), vectorAt(q), vectorAt(unitDir2));
}

double gm_distance_lineseg_lineseg(const double a1[3], const double a2[3], const double b1[3],
                                   const double b2[3]) {
  if (!given(a1, a2, b1, b2)) return 0;
  return distanceSegmentToSegment(vectorAt(a1), vectorAt(a2), vectorAt(b1), vectorAt(b2));
}

int gm_line_p_nearest_to_p(const double linePoint[3], const double unitDir[3], const double p[3],
                           double out[3]) {
  if (!given(linePoint, unitDir, p, out)) return kBadArgument;
  // A line without ends has a foot for any point, so there is no failure to report, and the foot
  // may lie on either side of `linePoint`.
  footOnLine(vectorAt(linePoint), vectorAt(unitDir), vectorAt(p)).storeTo(out);
  return kSuccess;
}

int gm_lineseg_p_nearest_to_p(const double a[3], const double b[3], const double p[3], double out[3]) {
  if (!given(a, b, p, out)) return kBadArgument;
  return store(nearestOnSegment(vectorAt(a), vectorAt(b), vectorAt(p)), out);
}

int gm_line_p_at_dist_from_line(const double p[3], const double unitDir[3], const double q[3],
                                const double unitDir2[3], double dist, double out[3]) {
  if (!given(p, unitDir, q, unitDir2, out)) return kBadArgument;
  // The search gives a point along with its outcome, and both are passed on: `out` is written
  // whatever the outcome says, so the outcome must be read before the point is used.
  const LineApproach approach =
      approachLine(vectorAt(p), vectorAt(unitDir), vectorAt(q), vectorAt(unitDir2), dist);
  approach.point.storeTo(out);
  return approach.outcome;
}

int gm_line_tube_intersection(const double p[3], const double unitDir[3], const double axisPoint[3],
                              const double axisDir[3], double diameter, double out[3]) {
  if (!given(p, unitDir, axisPoint, axisDir, out)) return kBadArgument;
  // The surface of a tube is where the distance from its axis equals the radius, so a diameter of
  // 80 asks for the point 40 from the axis. The axis counts as an endless line, so the ends of a
  // tube play no part, and the results are those of gm_line_p_at_dist_from_line().
  return gm_line_p_at_dist_from_line(p, unitDir, axisPoint, axisDir, diameter / 2, out);
}

int gm_line_p_nearest_to_line(const double p[3], const double unitDir[3], const double q[3],
                              const double unitDir2[3], double out[3]) {
  if (!given(p, unitDir, q, unitDir2, out)) return kBadArgument;
  // With no nearest point to give, `out` receives `p`, which at least lies on the first line.
  return storeOr(nearestOnLineToLine(vectorAt(p), vectorAt(unitDir), vectorAt(q), vectorAt(unitDir2)), p,
                 out);
}

int gm_line_p_at_dist_from_nearest(const double p[3], const double unitDir[3], const double q[3], double dist,
                                   double out[3]) {
  if (!given(p, unitDir, q, out)) return kBadArgument;
  // Here too `p` stands in when no point of the line lies at `dist`, so `out` alone does not show
  // a failure.
  return storeOr(pointAwayFromFoot(vectorAt(p), vectorAt(unitDir), vectorAt(q), dist), p, out);
}

int gm_lineseg_p_nearest_to_line(const double a[3], const double b[3], const double q[3],
                                 const double unitDir2[3], double out[3]) {
  if (!given(a, b, q, unitDir2, out)) return kBadArgument;
  // The point lies on the segment from `a` to `b`, and the result is its place there, as in
  // gm_lineseg_p_nearest_to_p().
  return store(nearestOnSegmentToLine(vectorAt(a), vectorAt(b), vectorAt(q), vectorAt(unitDir2)), out);
}

int gm_lineseg_p_nearest_to_lineseg(const double a1[3], const double a2[3], const double b1[3],
                                    const double b2[3], double out[3]) {
  if (!given(a1, a2, b1, b2, out)) return kBadArgument;
  // Unlike the other two segment searches, this one reports success or failure and not a place. On
  // failure `out` receives `a1`.
  return storeOr(nearestOnSegmentToSegment(vectorAt(a1), vectorAt(a2), vectorAt(b1), vectorAt(b2)), a1, out);
}

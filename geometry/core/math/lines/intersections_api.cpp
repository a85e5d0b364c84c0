#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/math/lines/intersections.h"
#include "tervane/geometry/intersections.h"

using namespace tervane;

namespace {

// Centre and normal are stored even when `found` is false, so their contents mean something only
// together with the result.
int store(const ArcPlane& plane, double centre[3], double normal[3]) {
  plane.center.storeTo(centre);
  plane.normal.storeTo(normal);
  return successIf(plane.found);
}

}  // namespace

int gm_line_plane_intersection(const double p[3], const double dir[3], const double planePoint[3],
                               const double unitNormal[3], double out[3]) {
  if (!given(p, dir, planePoint, unitNormal, out)) return kBadArgument;
  const auto hit = intersectLinePlane(vectorAt(p), vectorAt(dir), vectorAt(planePoint), vectorAt(unitNormal));
  // A line parallel to the plane gives back its own point `p` along with the failure code.
  hit.value_or(vectorAt(p)).storeTo(out);
  return successIf(hit.has_value());
}

int gm_line_box_intersection(const double p[3], const double dir[3], const double centre[3],
                             const double xAxis[3], const double zAxis[3], double length, double width,
                             double height, double out[3]) {
  if (!given(p, dir, centre, xAxis, zAxis, out)) return kBadArgument;
  // Length, width and height run along the box's x, y and z axes. The y axis is not passed in, as
  // it follows from the other two.
  const BoxHit hit = intersectLineBox(vectorAt(p), vectorAt(dir), vectorAt(centre), vectorAt(xAxis),
                                      vectorAt(zAxis), {length, width, height});
  hit.point.storeTo(out);
  return hit.face;
}

int gm_lineseg_intersection_xy_ex(const double a1[3], const double a2[3], const double b1[3],
                                  const double b2[3], double out[3], bool testOnly, uint16_t* whereOnA,
                                  uint16_t* whereOnB) {
  // `out` may be null only for a mere test, because the full form writes to it unconditionally.
  if (!given(a1, a2, b1, b2) || (!testOnly && out == nullptr)) return kBadArgument;
  const SegmentCrossing crossing =
      crossSegmentsXy(vectorAt(a1), vectorAt(a2), vectorAt(b1), vectorAt(b2), testOnly);
  if (whereOnA != nullptr) *whereOnA = crossing.onA;
  if (whereOnB != nullptr) *whereOnB = crossing.onB;
  if (!testOnly) {
    // A point can be present although the segments miss each other: it is where their lines cross,
    // and the outcome tells the two apart. Parallel or too short segments give the origin.
    crossing.point.value_or(kOrigin).storeTo(out);
  } else if (crossing.point && out != nullptr) {
    // A test works out no height, so out[2] keeps what the caller had there. After a miss the
    // whole of `out` stays as it was.
    out[0] = crossing.point->x;
    out[1] = crossing.point->y;
  }
  return crossing.outcome;
}

int gm_lineseg_intersection_xy(const double a1[3], const double a2[3], const double b1[3], const double b2[3],
                               double out[3]) {
  if (!given(a1, a2, b1, b2, out)) return kBadArgument;
  return gm_lineseg_intersection_xy_ex(a1, a2, b1, b2, out, false, nullptr, nullptr);
}

int gm_line_intersection_xy(const double p1[3], const double dir1[3], const double p2[3],
                            const double dir2[3], double out[3]) {
  if (!given(p1, dir1, p2, dir2, out)) return kBadArgument;
  const auto crossing = crossLinesXy(vectorAt(p1), vectorAt(dir1), vectorAt(p2), vectorAt(dir2));
  // The origin stands for no crossing but is also a possible crossing, so only the result
  // separates the two.
  crossing.value_or(kOrigin).storeTo(out);
  return successIf(crossing.has_value());
}

int gm_lineseg_point_position_xy(const double a[3], const double b[3], const double p[3]) {
  if (!given(a, b, p)) return kBadArgument;
  // The numbers of SegmentPosition are the public results, so renumbering the enum would change
  // what C callers receive.
  return static_cast<int>(positionOnSegmentXy(vectorAt(a), vectorAt(b), vectorAt(p)));
}

int gm_point_on_lineseg_dir_xy(const double a[3], const double b[3], const double p[3],
                               const double unitDir[3], double length) {
  (void)b;
  if (!given(a, p, unitDir)) return kBadArgument;
  // The far end is given by `unitDir` and `length` alone, and `b` may be null. The order of the
  // arguments changes on the way: the routine takes the tested point first. Its bool comes back as
  // 1 or 0.
  return isOnStretchXy(vectorAt(p), vectorAt(a), vectorAt(unitDir), length);
}

int gm_point_on_lineseg_xy(const double p[3], const double a[3], const double b[3]) {
  if (!given(p, a, b)) return kBadArgument;
  return isOnSegmentXy(vectorAt(p), vectorAt(a), vectorAt(b));
}

int gm_point_plane_side(const double planePoint[3], const double p[3], const double normal[3]) {
  if (!given(planePoint, p, normal)) return kBadArgument;
  // The plane passes through `planePoint`, so -1 means that `p` lies on the side the normal points
  // to. With an upward normal, a `p` well above the plane gives -1 and one well below gives 1.
  return planeSide(vectorAt(planePoint), vectorAt(p), vectorAt(normal));
}

int gm_arc_circlecenter(const double p1[3], const double p2[3], const double p3[3], double centre[3],
                        double normal[3]) {
  // Only the three points are tested, since gm_arc_normal() passes a null `centre` on purpose.
  if (!given(p1, p2, p3)) return kBadArgument;
  return store(circleThrough(vectorAt(p1), vectorAt(p2), vectorAt(p3)), centre, normal);
}

int gm_arc_normal(const double p1[3], const double p2[3], const double p3[3], double out[3]) {
  if (!given(p1, p2, p3, out)) return kBadArgument;
  return gm_arc_circlecenter(p1, p2, p3, nullptr, out);
}

int gm_arc_center_and_normal(const double centre[3], const double start[3], const double mid[3],
                             const double end[3], double outCentre[3], double outNormal[3]) {
  // `centre` and `mid` may each be null and go on as optionals, while `start` and `end` are
  // required.
  if (!given(start, end)) return kBadArgument;
  return store(arcPlaneOf(optionalVectorAt(centre), vectorAt(start), optionalVectorAt(mid), vectorAt(end)),
               outCentre, outNormal);
}

double gm_vector_angle_2pi(const double axis1[3], const double axis2[3], const double v[3]) {
  // A missing vector gives 0, which is also a genuine angle, that of a `v` along `axis1`.
  if (!given(axis1, axis2, v)) return 0;
  return angleFromAxis(vectorAt(axis1), vectorAt(axis2), vectorAt(v));
}

double gm_angle_turn(double a, double b) { return angleTurn(a, b); }

#pragma once

// Crossings, on-segment tests and the circle of an arc, all within the module's tolerances. Angles are in
// radians. An argument may be null only where that is said; otherwise a null one gives -1, or 0 for an
// angle. An output may be an input.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// 0, or -1 with `p` for a line parallel to the plane.
TERVANE_API int gm_line_plane_intersection(const double p[3], const double dir[3], const double planePoint[3],
                                           const double unitNormal[3], double out[3]);

/// Where a line from `p`, which lies outside a box, meets it. Returns the face: 1 to 6 for +x, -x, +y, -y, +z
/// and -z. If the line misses the box, `out` lies in the nearest plane of a face, whose number is negated.
TERVANE_API int gm_line_box_intersection(const double p[3], const double dir[3], const double centre[3],
                                         const double xAxis[3], const double zAxis[3], double length,
                                         double width, double height, double out[3]);

/// Crosses two segments in plan. Returns 0 if they meet, 1 if their lines cross outside a, 2 if outside b,
/// and -1, with the origin, if they are parallel or one has no length. `out` gets its z from segment a.
/// `whereOnA` and `whereOnB` may be null; they get 1 at the segment's start, 2 at its end, else 0.
/// `testOnly` returns as soon as a miss is known, and never writes the z of `out`.
TERVANE_API int gm_lineseg_intersection_xy_ex(const double a1[3], const double a2[3], const double b1[3],
                                              const double b2[3], double out[3], bool testOnly,
                                              uint16_t* whereOnA, uint16_t* whereOnB);
TERVANE_API int gm_lineseg_intersection_xy(const double a1[3], const double a2[3], const double b1[3],
                                           const double b2[3], double out[3]);
/// Crosses two lines in plan: 0 with the z of the first, or -1 with the origin.
TERVANE_API int gm_line_intersection_xy(const double p1[3], const double dir1[3], const double p2[3],
                                        const double dir2[3], double out[3]);

/// In plan: 2 at `a`, 3 at `b`, 1 on the segment between them, else 0.
TERVANE_API int gm_lineseg_point_position_xy(const double a[3], const double b[3], const double p[3]);
/// In plan: 1 if `p` is on the segment of the given direction and length from `a`, else 0. `b` is not read.
TERVANE_API int gm_point_on_lineseg_dir_xy(const double a[3], const double b[3], const double p[3],
                                           const double unitDir[3], double length);
TERVANE_API int gm_point_on_lineseg_xy(const double p[3], const double a[3], const double b[3]);
/// -1 if `p` is on the side that the normal points to, 1 on the other side, 0 in the plane.
TERVANE_API int gm_point_plane_side(const double planePoint[3], const double p[3], const double normal[3]);

/// The circle on which p1, p2, p3 follow each other counter-clockwise about `normal`, which may be null.
/// -1 with the normal (0, 0, 1) if p1 and p3 coincide (the centre is p1) or the points are collinear (the
/// centre is midway between p1 and p3).
TERVANE_API int gm_arc_circlecenter(const double p1[3], const double p2[3], const double p3[3],
                                    double centre[3], double normal[3]);
TERVANE_API int gm_arc_normal(const double p1[3], const double p2[3], const double p3[3], double out[3]);
/// With `mid`, gm_arc_circlecenter(), and `centre` may be null. Without, the shorter arc about `centre`: -1
/// with the normal (0, 0, 1) if two of the points coincide or the sweep is 0 or above 179.9 degrees.
TERVANE_API int gm_arc_center_and_normal(const double centre[3], const double start[3], const double mid[3],
                                         const double end[3], double outCentre[3], double outNormal[3]);

/// The angle of `v` from `axis1` towards `axis2`, 0 to 2 pi. Along `axis1` it may be either.
TERVANE_API double gm_vector_angle_2pi(const double axis1[3], const double axis2[3], const double v[3]);
/// The shorter turn from `a` to `b`, both 0 to 2 pi.
TERVANE_API double gm_angle_turn(double a, double b);
}

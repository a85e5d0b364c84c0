#pragma once

// Distances and nearest points. A line is a point and a direction, a segment its two ends, a plane a point
// and a unit normal. Distances up to 1e-5 read as 0. A null argument gives -1, or a distance of 0. An output
// may be an input.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// 0 for a point that lies within 1e-5 radians of the line, seen from `linePoint`.
TERVANE_API double gm_distance_p_line(const double p[3], const double linePoint[3], const double unitDir[3]);
/// In plan, where a plumb line is a point. `dir` may have any length.
TERVANE_API double gm_distance_p_line_xy(const double p[3], const double linePoint[3], const double dir[3]);
TERVANE_API double gm_distance_p_lineseg(const double p[3], const double a[3], const double b[3]);
TERVANE_API double gm_distance_p_lineseg_xy(const double p[3], const double a[3], const double b[3]);
TERVANE_API double gm_distance_p_plane(const double p[3], const double planePoint[3],
                                       const double unitNormal[3]);
/// Positive on the side that the normal points to.
TERVANE_API double gm_signed_distance_p_plane(const double p[3], const double planePoint[3],
                                              const double unitNormal[3]);
/// From an open polyline; -1 if it has no points.
TERVANE_API double gm_distance_poly_p(const gm_point* points, int n, const double p[3]);
/// Lines within 0.1 degree of each other are parallel, and measured at `p`, or at `a`.
TERVANE_API double gm_distance_line_line(const double p[3], const double unitDir[3], const double q[3],
                                         const double unitDir2[3]);
TERVANE_API double gm_distance_lineseg_line(const double a[3], const double b[3], const double q[3],
                                            const double unitDir2[3]);
TERVANE_API double gm_distance_lineseg_lineseg(const double a1[3], const double a2[3], const double b1[3],
                                               const double b2[3]);

/// The foot of the perpendicular from `p`. Returns 0.
TERVANE_API int gm_line_p_nearest_to_p(const double linePoint[3], const double unitDir[3], const double p[3],
                                       double out[3]);
/// 0 if the foot lies on the segment, 1 with `a` if before it, 2 with `b` if after it; -1 with `a` for a
/// segment shorter than 1e-5.
TERVANE_API int gm_lineseg_p_nearest_to_p(const double a[3], const double b[3], const double p[3],
                                          double out[3]);

/// Where the first line, coming from the side of `p`, gets within `dist` of the second: 0. If it never does,
/// its nearest point and 1. With `p` itself: -1 for parallel lines, -2 if `p` is on neither side.
TERVANE_API int gm_line_p_at_dist_from_line(const double p[3], const double unitDir[3], const double q[3],
                                            const double unitDir2[3], double dist, double out[3]);
/// The same for half the diameter: where the line enters a tube.
TERVANE_API int gm_line_tube_intersection(const double p[3], const double unitDir[3],
                                          const double axisPoint[3], const double axisDir[3], double diameter,
                                          double out[3]);
/// The point of the first line nearest to the second: 0, or -1 with `p` for parallel lines.
TERVANE_API int gm_line_p_nearest_to_line(const double p[3], const double unitDir[3], const double q[3],
                                          const double unitDir2[3], double out[3]);
/// The point of the line that is `dist` from the foot of `q`, on the side of `p`: 0, or -1 with `p` if `p` is
/// that foot.
TERVANE_API int gm_line_p_at_dist_from_nearest(const double p[3], const double unitDir[3], const double q[3],
                                               double dist, double out[3]);

/// The point of the segment nearest to the line: 0 within it, 1 with `a`, 2 with `b`; -1 with `a` if the two
/// are parallel.
TERVANE_API int gm_lineseg_p_nearest_to_line(const double a[3], const double b[3], const double q[3],
                                             const double unitDir2[3], double out[3]);
/// The point of segment a nearest to segment b: 0, or -1 with `a1` if a has no length or is parallel to b.
TERVANE_API int gm_lineseg_p_nearest_to_lineseg(const double a1[3], const double a2[3], const double b1[3],
                                                const double b2[3], double out[3]);
}

#pragma once

// Measures, inside tests and offsets of point lists. Functions that end in _xy look from above and, except
// for the band functions, take the list as a closed polygon; the others take it as an open polyline in space.
// A null list or a count below 1 is an empty list, and null outputs are skipped. Any other null argument
// gives -1, an angle of 0, or no change.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// The angle of the way from `a` to `b`, 0 to 2 pi; straight towards -y it is -pi/2.
TERVANE_API double gm_direction_angle_xy(const double a[3], const double b[3]);

/// Positive for a counter-clockwise polygon.
TERVANE_API double gm_poly_signed_area_xy(const gm_point* points, int n);
TERVANE_API double gm_poly_area_xy(const gm_point* points, int n);
/// The polyline's length.
TERVANE_API double gm_poly_distance(const gm_point* points, int n);
/// An empty list gives the origin twice.
TERVANE_API void gm_poly_bounding_box(const gm_point* points, int n, double low[3], double high[3]);
/// The mean of the corners in single precision, at z = 0. 0, or -1 for an empty list.
TERVANE_API int gm_poly_centroid_xy(double out[3], const gm_point* points, int n);

/// The lists may overlap.
TERVANE_API void gm_poly_copy(gm_point* dst, const gm_point* src, int n);
/// 0, or -1 for an index outside the list.
TERVANE_API int gm_poly_remove_point_at(int index, gm_point* points, int* count);
/// Removes repeated points, points on a straight edge and the tips of spikes. 0, or -1 if fewer than three
/// points remain.
TERVANE_API int gm_poly_area_remove_dummy_points_xy(gm_point* points, int* count);

/// 0 outside, 1 within the point tolerance of the border, 2 inside. Fewer than three points have no inside.
TERVANE_API int gm_poly_point_inside_xy(const double p[3], const gm_point* points, int n);
/// 1 if the polygons overlap or touch, else 0.
TERVANE_API int gm_poly_overlaps_xy(const gm_point* a, int na, const gm_point* b, int nb);
/// 1 if part of the segment lies in or on the polygon, else 0; -2 if memory ran out. `length` is the length
/// of that part in space.
TERVANE_API int gm_poly_lineseg_inside_xy(const double start[3], const double end[3], const gm_point* points,
                                          int n, double* length);

/// The nearest point of the polyline and its unit direction there. 0, or -1 for an empty list.
TERVANE_API int gm_poly_p_nearest_to_p(const gm_point* points, int n, const double p[3], double nearest[3],
                                       double dir[3]);
/// The point `distance` along the polyline; at a corner the direction is the bisector. 0, or -1 beyond the
/// end (with the last point) and for fewer than two points (with the origin).
TERVANE_API int gm_poly_point_at_dist(const gm_point* points, int n, double distance, double out[3]);
TERVANE_API int gm_poly_point_and_dir_at_dist(const gm_point* points, int n, double distance, double out[3],
                                              double dir[3]);

/// The polyline shifted sideways in the plane of `normal`, with mitred corners, to the side that `refDir`
/// shows at its start. `out` needs room for `n` points. 0, or -1 for fewer than two points.
TERVANE_API int gm_poly_build_offset(gm_point* out, int* outCount, const gm_point* points, int n,
                                     const double normal[3], const double refDir[3], double distance);
/// The counter-clockwise outline of a band about the polyline, right side first. Returns the number of
/// points written: 2n, or 0 for fewer than two points. `out` must not overlap `points`.
TERVANE_API int gm_poly_edgepoints_xy(const gm_point* points, int n, double width, gm_point* out);
/// The band's two edge points at `p`. Either neighbour may be null.
TERVANE_API void gm_poly_band_corners_xy(const double previous[3], const double p[3], const double next[3],
                                         double width, double left[3], double right[3]);
}

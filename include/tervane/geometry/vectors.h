#pragma once

// Points and vectors as three doubles. An output may be the same array as an input. A null array makes a
// function change nothing, and return -1 where it returns 0, 1 or a status, and 0 where it returns a number.
// Angles are in radians. A unit vector within about 1e-6 radians of an axis becomes that axis exactly.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

TERVANE_API void gm_point_set(double p[3], double x, double y, double z);
TERVANE_API void gm_point_copy(double dst[3], const double src[3]);
/// Copies with z set to 0.
TERVANE_API void gm_point_copy_xy(double dst[3], const double src[3]);
TERVANE_API void gm_point_copy_sum(double out[3], const double a[3], const double b[3]);
TERVANE_API void gm_point_copy_mid(double out[3], const double a[3], const double b[3]);
/// The point `d` from `from` on the way to `toward`; `from` itself if the two are equal.
TERVANE_API void gm_point_move_p(double out[3], const double from[3], const double toward[3], double d);
/// p + d u, with `u` used as it is.
TERVANE_API void gm_point_move_unitv(double out[3], const double p[3], const double u[3], double d);
/// The point `d` from `p` along `v`; `p` itself for a null vector.
TERVANE_API void gm_point_move_v(double out[3], const double p[3], const double v[3], double d);
/// Turn `p` counter-clockwise about a world axis.
TERVANE_API void gm_point_rotate_by_x(double p[3], double angle);
TERVANE_API void gm_point_rotate_by_y(double p[3], double angle);
TERVANE_API void gm_point_rotate_by_z(double p[3], double angle);
/// Leaves the lower point in `a`.
TERVANE_API void gm_point_sort_by_z(double a[3], double b[3]);
TERVANE_API void gm_point_swap(double a[3], double b[3]);

/// Distances up to 1e-5 read as 0.
TERVANE_API double gm_distance(const double p1[3], const double p2[3]);
TERVANE_API double gm_distance_xy(const double p1[3], const double p2[3]);

/// 1 if the segment is level, or plumb, within `tolerance`; always 0 for a tolerance outside 0..88.2 degrees.
TERVANE_API int gm_lineseg_is_horizontal(const double a[3], const double b[3], double tolerance);
TERVANE_API int gm_lineseg_is_vertical(const double a[3], const double b[3], double tolerance);
TERVANE_API int gm_vector_is_horizontal(const double v[3], double tolerance);
TERVANE_API int gm_vector_is_vertical(const double v[3], double tolerance);

TERVANE_API void gm_vector_set(double v[3], double x, double y, double z);
TERVANE_API void gm_vector_copy(double dst[3], const double src[3]);
TERVANE_API void gm_vector_negacopy(double out[3], const double v[3]);
TERVANE_API void gm_vector_negation(double v[3]);
TERVANE_API double gm_vector_dotproduct(const double a[3], const double b[3]);
TERVANE_API void gm_vector_crossproduct(const double a[3], const double b[3], double out[3]);
/// A product shorter than 1e-4 is left as it is.
TERVANE_API void gm_vector_crossproduct_normalized(const double a[3], const double b[3], double out[3]);
/// Lengths below 1e-4 read as 0.
TERVANE_API double gm_vector_get_len(const double v[3]);

/// These return 0, or -1 for a vector shorter than 1e-10, which keeps its length.
TERVANE_API int gm_vector_set_len(double v[3], double length);
TERVANE_API int gm_vector_normalize(double v[3]);
TERVANE_API int gm_vector_normalcopy(double out[3], const double v[3]);
TERVANE_API int gm_vector_normalcopy_xy(double out[3], const double v[3]);
/// The unit bisector; -1 for opposite vectors.
TERVANE_API int gm_vector_normalized_midway(const double a[3], const double b[3], double out[3]);

/// 0 to pi; 0 if either vector is shorter than 1e-5.
TERVANE_API double gm_vector_angle(const double a[3], const double b[3]);
TERVANE_API double gm_unitvector_angle(const double a[3], const double b[3]);
/// The angle of `v` from the unit vector `ref`, 0 to 2 pi, growing towards `side`.
TERVANE_API double gm_vector_angle_at_plane(const double v[3], const double ref[3], const double side[3]);
/// 1 or 0. Opposite vectors are parallel too.
TERVANE_API int gm_vector_are_parallel(const double a[3], const double b[3], double tolerance);
TERVANE_API int gm_vector_are_against(const double a[3], const double b[3], double tolerance);
TERVANE_API int gm_vector_are_perpendicular(const double a[3], const double b[3], double tolerance);

/// A unit vector perpendicular to `v`, pointing as far up as it can unless `v` is nearly vertical. Circles
/// start in this direction.
TERVANE_API void gm_vector_default_normal(const double v[3], double out[3]);
/// The unit vector from `p1` to `p2`. Returns their distance; points within 1e-5 give (1, 0, 0) and 0.
TERVANE_API double gm_unitvector_build(const double p1[3], const double p2[3], double out[3]);
TERVANE_API double gm_unitvector_build_xy(const double p1[3], const double p2[3], double out[3]);
}

#pragma once

// Points and tangents of an ellipse, for the outlines of round solids. Angles are in radians, from the first
// axis towards the second. A null argument gives -1, or changes nothing where there is no result.

#include "tervane/foundation/export.h"

/// The point at parameter angle t is centre + a cos(t) axis1 + b sin(t) axis2.
struct gm_ellipseinfo {
  double centre[3];
  double axis1[3], axis2[3];  ///< unit
  double a, b;
};
static_assert(sizeof(gm_ellipseinfo) == 88);

extern "C" {

/// From the centre and the ends of the two semi-axes.
TERVANE_API void gm_ellipse_init(gm_ellipseinfo* ellipse, const double centre[3], const double end1[3],
                                 const double end2[3]);

/// The point whose outward normal has the given angle or direction; within 0.1 degree of an axis, that axis'
/// end. 0, or -1 with `out` untouched if the ellipse has no such point.
TERVANE_API int gm_ellipse_point_at_normal_angle(const gm_ellipseinfo* ellipse, double angle, double out[3]);
TERVANE_API int gm_ellipse_point_with_normal_dir(const gm_ellipseinfo* ellipse, const double dir[3],
                                                 double out[3]);
/// The point that lies at `angle` seen from the centre. Returns 0.
TERVANE_API int gm_ellipse_point_at_polar_angle(const gm_ellipseinfo* ellipse, double angle, double out[3]);

/// Moves `point` to where the line from `outside` touches the ellipse on its side, within half a degree. A
/// point in line with `outside` and the centre stays. Returns 0.
TERVANE_API int gm_ellipse_tangent_point(const gm_ellipseinfo* ellipse, const double outside[3],
                                         double point[3]);
/// The outer common tangents a1-b1 and a2-b2 of two ellipses with the same axes, `a` being the larger. 0, or
/// -1 with the outputs untouched if there are none, as when `b` lies within `a`.
TERVANE_API int gm_ellipse_common_tangents(const gm_ellipseinfo* a, const gm_ellipseinfo* b, double a1[3],
                                           double b1[3], double a2[3], double b2[3]);

/// 2 inside, 1 on the ellipse or at most 0.01 beyond it, else 0.
TERVANE_API int gm_ellipse_point_inside(const gm_ellipseinfo* ellipse, const double point[3]);
/// The parameter angle, 0 to 2 pi, of the point at a polar angle; `ratio` is b / a. Along the second axis,
/// and for a flat ellipse, the polar angle itself.
TERVANE_API double gm_ellipse_param_angle(double polarAngle, double ratio);
TERVANE_API double gm_ellipse_curvature_radius(double a, double b, double paramAngle);
}

#pragma once

// Arcs, circles and ellipses as points in the caller's array; nothing here allocates. Curves run
// counter-clockwise about their normals and angles are in radians. An angle step under 0.1 degree means the
// default of 22.5 degrees, whose quarter and half arcs come out exactly symmetric. An argument may be null
// only where that is said; otherwise a null one gives -1, or writes nothing where there is no result.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// From `start` to `end`, both copied, in equal steps of at most `step`; a full circle if they lie in the
/// same direction. Returns the count, 2 for an arc without a radius. `out` needs room for 2 pi / step + 5
/// points.
TERVANE_API int gm_poly_arc(const double centre[3], const double normal[3], const double start[3],
                            const double end[3], double step, gm_point* out);
/// The same for the arc of gm_arc_center_and_normal(); just `start` and `end` if there is none. `centre` and
/// `mid` may be null.
TERVANE_API int gm_poly_arc_3p(const double centre[3], const double start[3], const double mid[3],
                               const double end[3], double step, gm_point* out);
/// `n` points from `start` to `end`; `n` times the centre for an arc without a radius.
TERVANE_API void gm_poly_arc_n(const double centre[3], const double normal[3], const double start[3],
                               const double end[3], int n, gm_point* out);

/// `n` points, the first not repeated. `startDir` is perpendicular to the normal; null means its default
/// normal.
TERVANE_API void gm_poly_circle(const double centre[3], double radius, const double normal[3],
                                const double startDir[3], gm_point* out, int n);
/// The same at z = 0, starting along the X axis.
TERVANE_API void gm_poly_circle_xy(const double centre[3], double radius, gm_point* out, int n);

/// Between two parameter angles, counted from `baseAxis`; equal angles give the whole ellipse. `ratio` is the
/// second semi-axis over the first. The step widens to keep within `maxCount`. Returns the count: 0 for a
/// `maxCount` below 3, or too small for a quarter or half from angle 0 at the default step.
TERVANE_API int gm_poly_ellipse_nmax(const double centre[3], const double normal[3], const double baseAxis[3],
                                     double startAngle, double endAngle, double ratio, double step,
                                     gm_point* out, int maxCount);
/// The same with at most 64 points.
TERVANE_API int gm_poly_ellipse(const double centre[3], const double normal[3], const double baseAxis[3],
                                double startAngle, double endAngle, double ratio, double step, gm_point* out);
/// The same with exactly `n` points.
TERVANE_API void gm_poly_ellipse_n(const double centre[3], const double normal[3], const double baseAxis[3],
                                   double startAngle, double endAngle, double ratio, int n, gm_point* out);

/// Inserts midpoints, symmetrically from both ends, until there are `target` points. Returns the new count.
TERVANE_API int gm_poly_densify(gm_point* points, int n, int target);
/// A plane through the second point: 0, or -1 with the origin and (0, 0, 1) if the points are collinear.
TERVANE_API int gm_poly_plane(const gm_point* points, int n, double point[3], double normal[3]);
}

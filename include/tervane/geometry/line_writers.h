#pragma once

// Appends polylines, arcs, circles and curves to a model. `lt` is a line type and angles are in radians.
// Results are 0, -1 with nothing appended for degenerate input or a null argument, or -2 with the model
// emptied when memory ran out.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// -1 for ends closer than the point tolerance.
TERVANE_API int gm_line(gm_model* model, uint16_t lt, const double p1[3], const double p2[3]);
/// An open polyline. One point gives a lone end point, none gives nothing.
TERVANE_API int gm_poly(gm_model* model, uint16_t lt, const gm_point* points, int n);
/// A polyline point by point; `lt` is for the segment that starts there. Flag 0x200 makes it a filled area.
TERVANE_API int gm_poly_startpoint(gm_model* model, const double point[3], uint16_t lt);
TERVANE_API int gm_poly_midpoint(gm_model* model, const double point[3], uint16_t lt);
TERVANE_API int gm_poly_endpoint(gm_model* model, const double point[3]);
TERVANE_API int gm_poly_endpoint_flags(gm_model* model, const double point[3], uint16_t flags);
/// A polyline through four corners and back to the first.
TERVANE_API int gm_rect(gm_model* model, uint16_t lt, const double p1[3], const double p2[3],
                        const double p3[3], const double p4[3]);

/// An elliptic arc between two parameter angles, counter-clockwise about the normal from `baseAxis`. `ratio`
/// is the second semi-axis over the first. Flag 1 fills it. -1 without a sweep or a radius.
TERVANE_API int gm_ellipse_ex(gm_model* model, uint16_t lt, const double centre[3], const double normal[3],
                              const double baseAxis[3], double start, double end, double ratio,
                              uint16_t flags);
TERVANE_API int gm_ellipse(gm_model* model, uint16_t lt, const double centre[3], const double normal[3],
                           const double baseAxis[3], double start, double end, double ratio);
/// A circular arc from `start` to the direction of `end`. Equal ends give -1, not a circle.
TERVANE_API int gm_arc_ex(gm_model* model, uint16_t lt, const double centre[3], const double normal[3],
                          const double start[3], const double end[3], uint16_t flags);
TERVANE_API int gm_arc(gm_model* model, uint16_t lt, const double centre[3], const double normal[3],
                       const double start[3], const double end[3]);
/// The arc of gm_arc_center_and_normal(); either `centre` or `mid` may be null.
TERVANE_API int gm_arc_3p(gm_model* model, uint16_t lt, const double centre[3], const double start[3],
                          const double mid[3], const double end[3]);
TERVANE_API int gm_circle(gm_model* model, uint16_t lt, const double centre[3], const double normal[3],
                          double radius);
/// Writes what lies between the angles pi and 2 pi of the arc from `start`, at angle `a`, to `end`, at `b`.
/// Angle 0 is along the unit vector `dir`. Pieces of less than a degree are left out; the result is still 0.
TERVANE_API int gm_arc_split_halves(gm_model* model, const double centre[3], const double normal[3], double r,
                                    const double start[3], const double end[3], double a, double b,
                                    const double dir[3], uint16_t lt);

/// A chain of lines and arcs, point by point. Flag 1 closes it with a line; flag 2 makes it a closed area.
TERVANE_API int gm_curve_startpoint(gm_model* model, uint16_t lt, const double point[3], uint16_t flags);
TERVANE_API int gm_curve_midpoint(gm_model* model, uint16_t lt, const double point[3]);
/// A point on the arc from the point before it to the point after it.
TERVANE_API int gm_curve_arcpoint(gm_model* model, uint16_t lt, const double point[3]);
TERVANE_API int gm_curve_endpoint(gm_model* model, uint16_t lt, const double point[3]);
}

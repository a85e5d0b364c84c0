/*
 * Exposes the line, arc, circle and curve writers as plain C functions. Complete shapes go through
 * writeTo, whose lambda turns raw arrays into vectors and calls a writer, and successIf passes on
 * the result of those writers that can refuse degenerate input. Polylines and curves can also be
 * built one node at a time, and then the caller must keep to the order of start, middle points and
 * end. The shorter forms gm_poly_endpoint, gm_ellipse and gm_arc call the longer ones with flags
 * of 0.
 */
#include "geometry/core/flat_arguments.h"
#include "geometry/core/nodes/writers/lines.h"
#include "tervane/geometry/line_writers.h"

using namespace tervane;

int gm_line(gm_model* model, uint16_t lt, const double p1[3], const double p2[3]) {
  // A line shorter than the point tolerance writes nothing and is reported as a failure. gm_poly,
  // in contrast, keeps short segments.
  return writeTo(ifGiven(model, p1, p2),
                 [&](NodeWriter& out) { return successIf(addLine(out, lt, vectorAt(p1), vectorAt(p2))); });
}

int gm_poly(gm_model* model, uint16_t lt, const gm_point* points, int n) {
  // A null array gets past this test when `n` is 0 or less, since there are then no points to
  // read.
  if (points == nullptr && n > 0) return kBadArgument;
  return writeTo(model, [&](NodeWriter& out) { addPolyline(out, lt, pointsAt(points, n)); });
}

int gm_poly_startpoint(gm_model* model, const double point[3], uint16_t lt) {
  return gm_model_append_point(model, GMNODE_PLINE_STARTPOINT, lt, point);
}

int gm_poly_midpoint(gm_model* model, const double point[3], uint16_t lt) {
  return gm_model_append_point(model, GMNODE_PLINE_MIDPOINT, lt, point);
}

// Takes no line type: each earlier point holds that of the segment after it, and no segment
// follows the last one.
int gm_poly_endpoint(gm_model* model, const double point[3]) {
  return gm_poly_endpoint_flags(model, point, 0);
}

int gm_poly_endpoint_flags(gm_model* model, const double point[3], uint16_t flags) {
  return gm_model_append_point(model, GMNODE_PLINE_ENDPOINT, flags, point);
}

int gm_rect(gm_model* model, uint16_t lt, const double p1[3], const double p2[3], const double p3[3],
            const double p4[3]) {
  return writeTo(ifGiven(model, p1, p2, p3, p4), [&](NodeWriter& out) {
    // The corners must go round the outline, because the writer joins them in the order given and
    // then returns to p1.
    addRectangle(out, lt, vectorAt(p1), vectorAt(p2), vectorAt(p3), vectorAt(p4));
  });
}

int gm_ellipse_ex(gm_model* model, uint16_t lt, const double centre[3], const double normal[3],
                  const double baseAxis[3], double start, double end, double ratio, uint16_t flags) {
  // Angles are in radians. The length of `baseAxis` counts, since it is stored as given, while the
  // normal is scaled to unit length.
  return writeTo(ifGiven(model, centre, normal, baseAxis), [&](NodeWriter& out) {
    const EllipticArc arc{vectorAt(centre), vectorAt(normal), vectorAt(baseAxis), start, end, ratio};
    return successIf(addEllipse(out, lt, arc, flags));
  });
}

int gm_ellipse(gm_model* model, uint16_t lt, const double centre[3], const double normal[3],
               const double baseAxis[3], double start, double end, double ratio) {
  return gm_ellipse_ex(model, lt, centre, normal, baseAxis, start, end, ratio, 0);
}

int gm_arc_ex(gm_model* model, uint16_t lt, const double centre[3], const double normal[3],
              const double start[3], const double end[3], uint16_t flags) {
  // The arc runs anticlockwise about the normal from `start` to `end`. The distance from `centre`
  // to `start` sets the radius, and `end` only fixes the direction in which the arc stops.
  // Exchanging the two points gives the rest of the circle.
  return writeTo(ifGiven(model, centre, normal, start, end), [&](NodeWriter& out) {
    const CircularArc arc{vectorAt(centre), vectorAt(normal), vectorAt(start), vectorAt(end)};
    return successIf(addArc(out, lt, arc, flags));
  });
}

int gm_arc(gm_model* model, uint16_t lt, const double centre[3], const double normal[3],
           const double start[3], const double end[3]) {
  return gm_arc_ex(model, lt, centre, normal, start, end, 0);
}

int gm_arc_3p(gm_model* model, uint16_t lt, const double centre[3], const double start[3],
              const double mid[3], const double end[3]) {
  // `centre` and `mid` are left out of ifGiven because either may be absent; they reach the writer
  // as optionals. Failure covers both a plane that is not found and an arc too small to draw.
  return writeTo(ifGiven(model, start, end), [&](NodeWriter& out) {
    return successIf(addArcThrough(out, lt, optionalVectorAt(centre), vectorAt(start), optionalVectorAt(mid),
                                   vectorAt(end)));
  });
}

int gm_circle(gm_model* model, uint16_t lt, const double centre[3], const double normal[3], double radius) {
  return writeTo(ifGiven(model, centre, normal), [&](NodeWriter& out) {
    // The radius must exceed the point tolerance, otherwise nothing is written.
    return successIf(addCircle(out, lt, vectorAt(centre), vectorAt(normal), radius));
  });
}

int gm_arc_split_halves(gm_model* model, const double centre[3], const double normal[3], double r,
                        const double start[3], const double end[3], double a, double b, const double dir[3],
                        uint16_t lt) {
  return writeTo(ifGiven(model, centre, normal, start, end, dir), [&](NodeWriter& out) {
    const CircularArc arc{vectorAt(centre), vectorAt(normal), vectorAt(start), vectorAt(end)};
    // The scaled `dir` leads from the centre to angle 0, and its opposite to angle pi, so `dir`
    // needs unit length for the cut points to lie on the circle. `a` and `b` are not checked
    // against `start` and `end`. With a = pi/2 and b = 3 pi/2, one piece is written, from centre -
    // r * dir to `end`. The lambda returns nothing, so an arc without a second half is no failure.
    addArcSecondHalf(out, lt, arc, a, b, r * vectorAt(dir));
  });
}

// Must come first in a curve, because it writes the header as well as the point. The flags go on
// the header and the line type on the point.
int gm_curve_startpoint(gm_model* model, uint16_t lt, const double point[3], uint16_t flags) {
  return writeTo(ifGiven(model, point),
                 [&](NodeWriter& out) { addCurveStart(out, lt, vectorAt(point), flags); });
}

int gm_curve_midpoint(gm_model* model, uint16_t lt, const double point[3]) {
  return gm_model_append_point(model, GMNODE_CURVE_MIDPOINT, lt, point);
}

int gm_curve_arcpoint(gm_model* model, uint16_t lt, const double point[3]) {
  return gm_model_append_point(model, GMNODE_CURVE_ARCPOINT, lt, point);
}

int gm_curve_endpoint(gm_model* model, uint16_t lt, const double point[3]) {
  return gm_model_append_point(model, GMNODE_CURVE_ENDPOINT, lt, point);
}

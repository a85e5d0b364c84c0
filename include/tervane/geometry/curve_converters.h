#pragma once

// Copies the polyline, arc or curve at `*index` into a representation, and moves past it. Filled and closed
// shapes become outlines, or faces with `asFaces`; their arcs are tessellated by `step` radians. `out` may be
// null. Results are 0, -1 for a malformed shape, or -2 with `out` emptied when memory ran out. The index
// always advances.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

class CGmPointArray;

extern "C" {

TERVANE_API int gm_pline_convert(const gm_model* model, int* index, gm_model* out, bool asFaces);
TERVANE_API int gm_ellipse_convert(const gm_model* model, int* index, gm_model* out, double step,
                                   bool asFaces);
/// An open curve becomes lines and arcs. Without `out` the index moves by one node only.
TERVANE_API int gm_curve_convert(const gm_model* model, int* index, gm_model* out, double step, bool asFaces);

/// Replaces `points` by those of a curve; an arc no wider than `step` gives its own arc point. `headerFlags`
/// may be null. False, with no points, if the curve is malformed, is cut short or has a straight arc.
TERVANE_API bool gm_curve_to_points(const gm_model* model, int* index, double step, CGmPointArray* points,
                                    uint16_t* headerFlags);
}

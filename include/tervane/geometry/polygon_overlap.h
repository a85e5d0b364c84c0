#pragma once

// The part that two XY polygons have in common. Despite their names none of these functions unites anything:
// CGmPolyAreaArray::unionOf() does. Exhausted memory gives -2 where a status is returned.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// (0, 0, -1) for a clockwise polygon, else (0, 0, 1). Returns 0, or -1 if it has fewer than three points or
/// turns back on itself.
TERVANE_API int gm_poly_orientation_xy(const gm_point* points, int n, double normal[3]);
/// 1 if `p` lies on the border, with the first and last edge that it lies on; at a corner `first` is the edge
/// that leaves it. Otherwise 0, and -1 for both.
TERVANE_API int gm_poly_point_border_edges_xy(const double p[3], const gm_point* points, int n, int* first,
                                              int* second);

/// The common polygon of two convex polygons, wound like `a`: its number of points, or 0 if there is none.
/// It is cut short at `capacity` points, except that a `b` lying clear inside `a` is returned whole: `out`
/// must have room for the larger of `capacity` and `nb`.
TERVANE_API int gm_poly_union_xy(const gm_point* a, int na, const gm_point* b, int nb, gm_point* out,
                                 int capacity);

/// Replaces `out` by the common parts of the convex faces of two models, as faces with the line type of the
/// first node of `a`. Returns 0, -1 if a model has fewer than three nodes, or -9 for a face of two corners.
TERVANE_API int gm_triangles_unionpic_xy(const gm_model* a, const gm_model* b, gm_model* out);
/// The area of those parts, or the negative status.
TERVANE_API double gm_triangles_unionarea_xy(const gm_model* a, const gm_model* b);
/// Both at once, either of which may be null; the parts are faces, or polylines if `asFaces` is 0.
TERVANE_API int gm_triangles_overlap_xy(const gm_model* a, const gm_model* b, gm_model* out, int asFaces,
                                        uint16_t linetype, double* area);

/// The same for any two simple polygons, which are triangulated first; a polygon that cannot be gives its
/// gm_triangulation_failure.
TERVANE_API int gm_poly_unionpic_xy(const gm_point* a, int na, const gm_point* b, int nb, gm_model* out,
                                    uint16_t linetype);
TERVANE_API double gm_poly_unionarea_xy(const gm_point* a, int na, const gm_point* b, int nb);
}

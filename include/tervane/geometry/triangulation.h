#pragma once

// Triangles of XY polygons, and functions over polygon models: models of faces, read in XY. When memory runs
// out a status is -2 and the model that was being written is empty.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_triangulation_failure : int {
  GM_POLYGON_TOO_FEW_POINTS = -1,
  GM_POLYGON_CROSSES_ITSELF = -2,  ///< or runs twice through a point where that cannot be resolved
  GM_POLYGON_TURNS_BACK = -3,      ///< by 180 degrees, within the angle tolerance
  GM_POLYGON_UNUSABLE = -9,        ///< no triangle can be cut off, or a coordinate is not a number
};

extern "C" {

/// Replaces the model by triangle faces at `height` that cover the polygon and are wound like it. Repeated
/// points are dropped; exactly three points are written as they are, with their own z. Returns 0 or a
/// gm_triangulation_failure; the model then holds the triangles found so far.
TERVANE_API int gm_pface_triangles_xy(gm_model* model, const gm_point* points, int n, uint16_t linetype,
                                      double height);
/// What gm_pface_triangles_xy() would return.
TERVANE_API int gm_poly_check_area_xy(const gm_point* points, int n);

/// The summed XY areas of the faces and polylines; -1 if one has no end or more than 99 nodes.
TERVANE_API double gm_polymodel_area_xy(const gm_model* model);

/// The outer border of the faces, counter-clockwise at z = 0, to be freed with gm_poly_release(). Corners
/// closer than `radius` (100 point tolerances if not positive) count as joined. Null and count 0 on failure.
TERVANE_API gm_point* gm_polymodel_border_xy(const gm_model* model, int* count, double radius);

/// Keeps only the faces that have an area. Returns 0, or -1 with the model unchanged if a face has no end or
/// more than 99 nodes.
TERVANE_API int gm_polymodel_remove_dummy_faces_xy(gm_model* model);
/// Keeps only faces, and of those not the ones whose centroid lies inside or on `border`, or, for a border of
/// two points, that have an edge on that segment. If that drops none, drops the faces without area instead.
/// Results as above. A null border is an empty one.
TERVANE_API int gm_polymodel_remove_faces_in_border_xy(gm_model* model, const gm_point* border, int n);
}

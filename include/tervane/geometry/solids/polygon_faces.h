#pragma once

// Flat convex faces given by their corners (pface), or by corners and arcs (paface). The line type of a
// corner is that of the edge which leaves it. A run ends at its end point, or else with the model.
//
// A generator moves `*index` past the run and returns 0, -1 for a missing argument or a run of fewer than
// three nodes, or -2 when memory ran out. The counts of a pface are exact, and so is a paface's face count.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// Triangles and quadrilaterals, fanned from the first corner.
TERVANE_API int gm_pface_facemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options);
TERVANE_API int gm_pface_meshmodel(const gm_model* src, int* index, gm_model* dst);
/// These two also give -1 for corners on one line.
TERVANE_API int gm_pface_surfacemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options);
TERVANE_API int gm_pface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                 gm_model* shadow, uint32_t options);
TERVANE_API int gm_pface_facemodel_count(const gm_model* src, int* index, uint32_t options);
TERVANE_API int gm_pface_meshmodel_count(const gm_model* src, int* index);
TERVANE_API int gm_pface_surfacemodel_count(const gm_model* src, int* index);

/// The unit normal about which the `n` corners run clockwise; -1 if they lie on one line.
TERVANE_API int gm_pface_normal(const gm_node* nodes, int n, double normal[3]);
/// The mean of the corners.
TERVANE_API void gm_pface_centroid(const gm_node* nodes, int n, double centroid[3]);
/// Shadow records of up to four corners each, or of three; -1 if the face has no normal.
TERVANE_API int gm_pface_shadow(const gm_node* nodes, int n, const double view[3], gm_model* shadow,
                                bool triangles);
/// The edges on the near side of a face that is seen edge-on. `normal` is not used; `edges` may be null, the
/// others not.
TERVANE_API int gm_pface_edgeon_edges(const gm_node* nodes, int n, const double normal[3],
                                      const double view[3], gm_model* edges);

/// A paface point by point. An arc point lies on the arc from the point before it to the point after it.
TERVANE_API int gm_paface_startpoint(gm_model* model, const double point[3], uint16_t lt);
TERVANE_API int gm_paface_midpoint(gm_model* model, const double point[3], uint16_t lt);
TERVANE_API int gm_paface_arcpoint(gm_model* model, const double point[3]);
TERVANE_API int gm_paface_endpoint(gm_model* model, const double point[3], uint16_t lt);

/// Replaces the contents of `out` by the pface that follows the arcs in steps of at most `angleStep`.
/// `arcs`, the number of arc points, is not needed.
TERVANE_API int gm_paface_to_pface(const gm_node* nodes, int n, int arcs, gm_model* out, double angleStep);

TERVANE_API int gm_paface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                    uint32_t options);
TERVANE_API int gm_paface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_paface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                       uint32_t options);
TERVANE_API int gm_paface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                  gm_model* shadow, int16_t n, double angleStep, uint32_t options);
TERVANE_API int gm_paface_facemodel_count(const gm_model* src, int* index, int16_t n, uint32_t options);
TERVANE_API int gm_paface_meshmodel_count(const gm_model* src, int* index, int16_t n);
TERVANE_API int gm_paface_surfacemodel_count(const gm_model* src, int* index, int16_t n);
}

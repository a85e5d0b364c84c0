#pragma once

// Appends planar faces, mesh grids and surface patches to a model, and converts grids. The line type of a
// face's corner is that of the edge which leaves it. Results are 0, -1 for a null argument or as said, or -2
// with the output emptied when memory ran out.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// A face corner by corner.
TERVANE_API int gm_pface_startpoint(gm_model* model, const double point[3], uint16_t lt);
TERVANE_API int gm_pface_midpoint(gm_model* model, const double point[3], uint16_t lt);
TERVANE_API int gm_pface_endpoint(gm_model* model, const double point[3], uint16_t lt);
TERVANE_API int gm_pface_3(gm_model* model, const double p1[3], uint16_t lt1, const double p2[3],
                           uint16_t lt2, const double p3[3], uint16_t lt3);
TERVANE_API int gm_pface_4(gm_model* model, const double p1[3], uint16_t lt1, const double p2[3],
                           uint16_t lt2, const double p3[3], uint16_t lt3, const double p4[3], uint16_t lt4);

/// `n` quadrilaterals between two circles, or two closed rings of `n` points. The edges along them get `lt1`
/// and `lt2`, those between them `ltSide`.
TERVANE_API int gm_pface_ring_circles(gm_model* model, const double centre1[3], const double normal1[3],
                                      double radius1, uint16_t lt1, const double centre2[3],
                                      const double normal2[3], double radius2, uint16_t lt2, uint16_t ltSide,
                                      int16_t n);
TERVANE_API int gm_pface_ring_polys(gm_model* model, const gm_point* ring1, uint16_t lt1,
                                    const gm_point* ring2, uint16_t lt2, uint16_t ltSide, int n);
/// `n` triangles from a closed ring to `apex`, of which only the ring is drawn.
TERVANE_API int gm_pface_fan(gm_model* model, const double apex[3], const gm_point* ring, int n, uint16_t lt);

/// Puts a normal in front of every face, in place of the one it has. The face runs counter-clockwise about it
/// at its second corner; a face without area gets (0, 0, 1).
TERVANE_API int gm_pface_add_normals(gm_model* model);
/// By how many the faces outnumber the face normals.
TERVANE_API int gm_pface_count_missing_normals(const gm_model* model);

/// A grid of two closed rows of `n` points; -1 for fewer than two. The three flags say which edges show.
/// Unless the grid is `wrapped`, each row repeats its first point.
TERVANE_API int gm_mesh_band(gm_model* model, const gm_point* row1, const gm_point* row2, int n, uint16_t lt,
                             bool firstRowEdges, bool secondRowEdges, bool crossEdges, bool wrapped);
/// A grid of the rows p1, p2 and p3, p4.
TERVANE_API int gm_mesh_quad(gm_model* model, const double p1[3], const double p2[3], const double p3[3],
                             const double p4[3], uint16_t lt, uint16_t edgeCode);

/// The converters read the grid at `*index` and move past it. If fewer than four nodes are left or a count is
/// below 1 they move on by one node and give -1. `options` is not used.

/// A face for each cell, a triangle where two corners in a row coincide. A grid that is cut short is reported
/// as "Erroneous meshmodel" and counts as one node.
TERVANE_API int gm_mesh_grid_to_pfaces(const gm_model* src, int* index, gm_model* dst, int options);
/// How many nodes those faces take at most. Never -1.
TERVANE_API int gm_mesh_grid_node_count(const gm_model* src, int* index, int options);
/// A surface with a smoothed normal at every point; -1 for a grid that is cut short.
TERVANE_API int gm_mesh_grid_to_surface(const gm_model* src, int* index, gm_model* dst);
TERVANE_API int gm_cmesh_grid_to_surface(const gm_model* src, int* index, gm_model* dst);

/// A flat fan of triangles: open for `type` 5, closed for 6, else -1. A negative `n` takes the rim backwards.
TERVANE_API int gm_surface_fan(gm_model* model, uint16_t type, const double normal[3], const double centre[3],
                               const gm_point* rim, int n);
TERVANE_API int gm_surface_quad(gm_model* model, const double normal[3], const double p1[3],
                                const double p2[3], const double p3[3], const double p4[3]);
TERVANE_API int gm_surface_triangle(gm_model* model, const double normal[3], const double p1[3],
                                    const double p2[3], const double p3[3]);
}

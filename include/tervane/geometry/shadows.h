#pragma once

// Shadow records: the planar faces that hidden-line removal hides edges behind. A record is a header (a
// point of the plane, with the flags below), the unit normal towards the viewer, two box nodes that the
// preparation fills, and at least three outline points. `view` is the direction from the eye into the scene.
// The writers return 0, -1 for a missing argument, or -2 when memory ran out.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_shadow_flags : uint16_t {
  GM_SHADOW_CLOSED = 0x01,    ///< also covers what lies in its own plane
  GM_SHADOW_RIM = 0x02,       ///< the header is the centre of a circle through the first outline point
  GM_SHADOW_TWO_RIMS = 0x04,  ///< and of a second one through the last
  GM_SHADOW_DISC = 0x08,      ///< seen face-on, it judges a concentric circle as a whole
};

extern "C" {

/// Starts a record. The normal is stored as given.
TERVANE_API int gm_shadow_header(gm_model* shadow, const double point[3], const double normal[3],
                                 uint16_t flags);
/// Add outline points to the record begun last. `p4` may be null.
TERVANE_API int gm_shadow_point(gm_model* shadow, const double point[3]);
TERVANE_API int gm_shadow_points(gm_model* shadow, const gm_point* points, int n);
TERVANE_API int gm_shadow_face_points(gm_model* shadow, const double p1[3], const double p2[3],
                                      const double p3[3], const double p4[3]);

/// A whole record of a quadrilateral, or of a triangle if `p3` is null.
TERVANE_API int gm_shadow_face_3_4(gm_model* shadow, const double p0[3], const double p1[3],
                                   const double p2[3], const double p3[3], const double view[3]);
TERVANE_API int gm_shadow_polygon(gm_model* shadow, const gm_point* points, int n, const double normal[3],
                                  const double view[3], uint16_t flags);
/// The n - 1 quadrilaterals between two polylines, each with its own normal if `normal` is null.
TERVANE_API int gm_shadow_band(gm_model* shadow, const gm_point* a, const gm_point* b, int n,
                               const double normal[3], const double view[3]);
/// The face between an arc and its chord; nothing for an arc of a single step.
TERVANE_API int gm_shadow_arc_face(gm_model* shadow, const double center[3], const double normal[3],
                                   const double start[3], const double end[3], const double view[3],
                                   double angleStep, uint16_t flags);
TERVANE_API int gm_shadow_circle_face(gm_model* shadow, const double center[3], const double normal[3],
                                      double radius, const double view[3], int n, uint16_t flags);

/// Copies the records of `shadow`, from the system `cs` into the world unless that is null.
TERVANE_API int gm_shadow_append_transformed(gm_model* out, const gm_model* shadow, bool dropMarkers,
                                             const gm_cs cs);

/// Prepares a shadow model, once, for hiding under `eye`: turns it into view coordinates and fills its boxes.
TERVANE_API void gm_edgepic_hide_init_shadow(gm_model* shadow, const gm_eyeinfo* eye);

/// Where a point lies in plan against the convex outline in `n` nodes: 0 outside, 1 on the border, 2 inside.
/// Edges count from 1. On the border `hitIndex` is the edge that was hit; at a corner it is the edge that
/// leaves it, and `vertexIndex` the one that arrives. Otherwise they are 0. Either may be null.
TERVANE_API int gm_nodepoly_inside_xy(const double point[3], const gm_node* outline, int n, int* hitIndex,
                                      int* vertexIndex);
/// 1 inside or on the border, else 0.
TERVANE_API int gm_nodepoly_point_in_area_xy(const double point[3], const gm_node* outline, int n);
/// 1 if the point lies in plan on the endless line through `a` and `b`, else 0; -1 for a null point.
TERVANE_API int gm_point_on_line_xy(const double point[3], const double a[3], const double b[3]);
}

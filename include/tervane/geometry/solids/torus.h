#pragma once

// The torus: a ring of circular cross-section.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

struct gm_torus_data {
  double centre[3];
  double normal[3];  ///< unit; the view set-up turns it so that it does not point away from the viewer
  double ringRadius, tubeRadius;
  uint16_t lineType, flags;

  // Filled by gm_torus_view_setup().
  uint16_t axisView;  ///< 1 if the view looks along the axis
  uint16_t edgeOn;    ///< 1 if the axis lies across the view
  double viewAngle;   ///< between the normal and the view direction
  double viewDir[3];
  double u[3];  ///< in the ring's plane, across the view
  double k[3];  ///< in the ring's plane, into the depth
  double w[3];  ///< up the screen
};

/// The points that each list of gm_torus_silhouettes() needs room for.
inline constexpr int GM_TORUS_SILHOUETTE_CAPACITY = 73;

extern "C" {

/// Appends a torus whose tube's centre line has `ringRadius`. -1 for a radius below the point tolerance or a
/// missing argument, -2 when memory ran out.
TERVANE_API int gm_torus(gm_model* model, const double centre[3], const double normal[3], double ringRadius,
                         double tubeRadius, uint16_t lineType, uint16_t flags);

/// Decodes the run at `*index` and moves past its three nodes. -1, with `out` all zeros, if it is cut short.
TERVANE_API int gm_torus_read(const gm_model* src, int* index, gm_torus_data* out);

/// The generators move `*index` past the run, and give -1 without output if it is cut short.
TERVANE_API int gm_torus_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                   uint32_t options);
TERVANE_API int gm_torus_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                   uint32_t options);
TERVANE_API int gm_torus_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                      uint32_t options);
/// The silhouettes, and as shadow the facets of the face model that face the viewer, which hide all that
/// lies within the tube.
TERVANE_API int gm_torus_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                 gm_model* shadow, int16_t n, double step, uint32_t options);

/// Transforms the torus or circular face at `*index` and moves past it. Both radii take the lesser stretch in
/// the ring's plane.
TERVANE_API int gm_torus_trans(gm_model* model, int* index, const gm_cs cs, uint32_t fromCs);

/// Fills the view fields, which the two functions below need.
TERVANE_API void gm_torus_view_setup(gm_torus_data* torus, const gm_eyeinfo* eye);

/// The outer silhouette's point whose normal is `direction`, at the screen angle `t` from u towards w, for t
/// from -pi/2 to 0; also the point of the centre line beside it, and that one's angle from u towards k. Any
/// output may be null.
TERVANE_API void gm_torus_silhouette_point(const gm_torus_data* torus, double t, double ringPoint[3],
                                           double silhouettePoint[3], double direction[3], double* ringAngle);

/// The silhouettes of an oblique view. The outer one is followed by an uncounted copy of its first point.
/// They are sampled every 5 degrees whatever `step` is. `holeClosed` tells whether the near side of the ring
/// covers the hole, `cusps` whether the inner silhouettes end short of each other. Any output may be null.
TERVANE_API void gm_torus_silhouettes(const gm_torus_data* torus, gm_point* nearInner, int* nearInnerCount,
                                      gm_point* farInner, int* farInnerCount, gm_point* outer,
                                      int* outerCount, double step, int* holeClosed, int* cusps);
}

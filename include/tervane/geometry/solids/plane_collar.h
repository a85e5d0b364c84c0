#pragma once

// The round spigot by which a duct leaves a plane. The junction is where the two meet. A collar that leans
// more than 80 degrees has no edge picture: that generator gives -1.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_cp_collar_flags : uint16_t {
  GM_CP_COLLAR_END_UNDRAWN = 0x01,
  GM_CP_COLLAR_JUNCTION_UNDRAWN = 0x02,  ///< but meshes still show it
  GM_CP_COLLAR_END_JOINED = 0x04,        ///< a duct continues from the free end
  GM_CP_COLLAR_BEHIND_PLANE = 0x40,      ///< from the other side of the plane the junction is a hidden line
  GM_CP_COLLAR_CENTER_LINE = 0x80,
  GM_CP_COLLAR_HOLLOW = 0x100,  ///< hides by the facets of its wall
};

extern "C" {

/// `ductPoint` is the centre of the free end; both directions may point either way. `flare` is the tangent
/// length of the rounded corners in a profile view. -1 for a diameter below the point tolerance, or if the
/// two points coincide.
TERVANE_API int gm_cp_collar(gm_model* model, const double planePoint[3], const double planeNormal[3],
                             const double ductPoint[3], const double ductDirection[3], double diameter,
                             double flare, uint16_t linetype, uint16_t flags);

/// The generators of the run at `*index`. Each moves the index past the run, and gives -1 without output if
/// the run is cut short.
TERVANE_API int gm_cp_collar_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                       uint32_t options);
TERVANE_API int gm_cp_collar_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                       uint32_t options);
TERVANE_API int gm_cp_collar_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                          uint32_t options);
TERVANE_API int gm_cp_collar_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                     gm_model* shadow, uint16_t n, double angleStep, uint32_t options);

/// Maps the run and its sizes in place, from `cs` into the world or back, and moves the index past it.
TERVANE_API int gm_cp_collar_scale(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

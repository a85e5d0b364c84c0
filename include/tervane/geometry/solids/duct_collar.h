#pragma once

// The round spigot by which a branch leaves a round main duct. The junction is where the two meet.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_cc_collar_flags : uint16_t {
  GM_CC_COLLAR_END_UNDRAWN = 0x01,
  GM_CC_COLLAR_JUNCTION_UNDRAWN = 0x02,
  GM_CC_COLLAR_END_JOINED = 0x04,   ///< a duct continues from the free end
  GM_CC_COLLAR_BEHIND_MAIN = 0x08,  ///< hidden by the main duct when it points straight away from the viewer
  GM_CC_COLLAR_WITH_HIDDEN_END = 0x200,
  GM_CC_COLLAR_WITH_HIDDEN_JUNCTION = 0x400,
};

extern "C" {

/// `branchPoint` is the centre of the free end; `branchDirection` may point either way. `length` is the
/// tangent length of the rounded corners in a side view. -1 for a diameter below the point tolerance, or if
/// the two points coincide.
TERVANE_API int gm_cc_collar(gm_model* model, const double mainPoint[3], const double mainDirection[3],
                             double mainDiameter, const double branchPoint[3],
                             const double branchDirection[3], double branchDiameter, double length,
                             uint16_t linetype, uint16_t flags);

/// The generators of the run at `*index`. Each moves the index past the run, and gives -1 without output if
/// the run is cut short.
TERVANE_API int gm_cc_collar_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                       uint32_t options);
TERVANE_API int gm_cc_collar_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                       uint32_t options);
TERVANE_API int gm_cc_collar_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                          uint32_t options);
TERVANE_API int gm_cc_collar_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                     gm_model* shadow, uint16_t n, double angleStep, uint32_t options);

/// Maps the run and its sizes in place, from `cs` into the world or back, and moves the index past it.
TERVANE_API int gm_cc_collar_scale(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

#pragma once

// A regular prism, or a flat polygon if it has no height.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_nut_flags : uint16_t {
  GM_NUT_WITH_HIDDEN = 0x200,  ///< edges at the back are drawn as hidden lines
};

extern "C" {

/// `direction` leads from the centre to the first corner, `normal` is the axis, and `width` the diameter
/// through the corners. -1 for a width below the point tolerance, or unless there are 5 to 20 sides.
TERVANE_API int gm_nut(gm_model* model, const double center[3], const double direction[3],
                       const double normal[3], uint16_t sides, double width, double height, uint16_t linetype,
                       uint16_t flags);

/// The generators of the run at `*index`. Each moves the index past the run, and gives -1 without output if
/// the run is cut short.
TERVANE_API int gm_nut_facemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options);
TERVANE_API int gm_nut_meshmodel(const gm_model* src, int* index, gm_model* dst, uint32_t options);
TERVANE_API int gm_nut_surfacemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options);
TERVANE_API int gm_nut_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                               gm_model* shadow, uint32_t options);

/// Estimates of the nodes written, good for reserving room. They move the index too.
TERVANE_API int gm_nut_facemodel_count(const gm_model* src, int* index, int16_t n);
TERVANE_API int gm_nut_meshmodel_count(const gm_model* src, int* index);
TERVANE_API int gm_nut_surfacemodel_count(const gm_model* src, int* index);

/// Maps the run and its sizes in place, from `cs` into the world or back, and moves the index past it.
TERVANE_API int gm_nut_trans(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

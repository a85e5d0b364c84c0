#pragma once

// A rectangular block.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_box_flags : uint16_t {
  GM_BOX_START_UNDRAWN = 0x01,  ///< the edges around the start face
  GM_BOX_END_UNDRAWN = 0x02,
  GM_BOX_START_OPEN = 0x04,  ///< no start face in meshes, and its edges show only through the sides
  GM_BOX_END_OPEN = 0x08,
  GM_BOX_CENTER_LINE = 0x80,
  GM_BOX_WITH_HIDDEN = 0x200,  ///< edges at the back are drawn as hidden lines
};

extern "C" {

/// The length runs along `direction`, the height along `normal`. -1 for a size below the point tolerance.
TERVANE_API int gm_box(gm_model* model, const double center[3], const double direction[3],
                       const double normal[3], double length, double width, double height, uint16_t linetype,
                       uint16_t flags);

/// The generators of the run at `*index`. Each moves the index past the run, and gives -1 without output if
/// the run is cut short.
TERVANE_API int gm_box_facemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options);
TERVANE_API int gm_box_meshmodel(const gm_model* src, int* index, gm_model* dst);
TERVANE_API int gm_box_surfacemodel(const gm_model* src, int* index, gm_model* dst, uint32_t options);
TERVANE_API int gm_box_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                               gm_model* shadow, uint32_t options);

/// Maps the run and its sizes in place, from `cs` into the world or back, and moves the index past it.
TERVANE_API int gm_box_scale(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

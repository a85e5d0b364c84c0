#pragma once

// The round duct, and with it the contract of every solid's exported generators.
//
// A generator reads the run of nodes that starts at `*index` of `src`, moves the index past it whatever
// happens, and appends one representation of the solid. It returns 0; -1, without output, for a run that is
// cut short, a missing argument, or a segment count `n` other than 16, 24, 32, 48 and 64; or -2 when memory
// ran out. `options` are `gm_representation_options`. A count function moves the index likewise and gives the
// number of nodes to reserve, or 0. A scale function changes the run in place, its sizes included.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_duct_flags : uint16_t {
  GM_DUCT_NO_START_CIRCLE = 0x01,
  GM_DUCT_NO_END_CIRCLE = 0x02,
  GM_DUCT_START_JOINED = 0x04,  ///< another piece continues the duct there
  GM_DUCT_END_JOINED = 0x08,
  GM_DUCT_START_CLOSED = 0x10,  ///< by a disc
  GM_DUCT_END_CLOSED = 0x20,
  GM_DUCT_CENTER_LINE = 0x80,
  GM_DUCT_HOLLOW = 0x100,       ///< hides as a tube, not as a solid body
  GM_DUCT_SHOW_HIDDEN = 0x200,  ///< the far halves of the end circles are drawn as hidden lines
};

extern "C" {

/// Appends a duct about its `center`; -1, with nothing appended, for a size below the point tolerance.
TERVANE_API int gm_cduct(gm_model* model, const double center[3], const double axis[3], double diameter,
                         double length, uint16_t linetype, uint16_t flags);

TERVANE_API int gm_cduct_facemodel(const gm_model* src, int* index, gm_model* dst, short n, uint32_t options);
TERVANE_API int gm_cduct_meshmodel(const gm_model* src, int* index, gm_model* dst, short n, uint32_t options);
TERVANE_API int gm_cduct_surfacemodel(const gm_model* src, int* index, gm_model* dst, short n,
                                      uint32_t options);
/// Either output may be null. `step` is the angle between the points of a tessellated arc.
TERVANE_API int gm_cduct_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                 gm_model* shadow, short n, double step, uint32_t options);

TERVANE_API int gm_cduct_facemodel_count(const gm_model* src, int* index, short n);
TERVANE_API int gm_cduct_meshmodel_count(const gm_model* src, int* index, int n);
TERVANE_API int gm_cduct_surfacemodel_count(const gm_model* src, int* index, int n);

/// Out of the system `cs`, whose axes may have any length, or into it.
TERVANE_API int gm_cduct_scale(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

#pragma once

// The round reduction: a cone frustum between two circles, which may be eccentric or cut at a slant.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_creduction_flags : uint16_t {
  GM_CONE_NO_START_CIRCLE = 0x01,
  GM_CONE_NO_END_CIRCLE = 0x02,
  GM_CONE_START_JOINED = 0x04,  ///< a neighbouring piece continues the wall
  GM_CONE_END_JOINED = 0x08,
  GM_CONE_CENTER_LINE = 0x80,
  GM_CONE_HOLLOW = 0x100,  ///< only the wall hides what lies behind it
};

struct gm_creduction_record {
  double p1[3], p2[3];
  double normal1[3], normal2[3];  ///< of the end planes, both pointing from p1 towards p2
  uint16_t lineType, flags;
  double radius1, radius2;
  double axis[3];  ///< unit, from p1 to p2
};

extern "C" {

/// Appends a reduction; a diameter may be 0. Coincident centres give the circular face between the two
/// diameters instead, and gm_cface()'s result. -1 for a missing argument, -2 when memory ran out.
TERVANE_API int gm_creduction(gm_model* model, const double p1[3], const double dir1[3], double d1,
                              const double p2[3], const double dir2[3], double d2, uint16_t lineType,
                              uint16_t coneFlags);

/// Decodes the run at `*index` and moves past its five nodes. -1, with `out` all zeros, if it is cut short or
/// no reduction.
TERVANE_API int gm_creduction_read(const gm_model* src, int* index, gm_creduction_record* out);

/// The generators move `*index` past the run, and give -1 without output where gm_creduction_read() would.
TERVANE_API int gm_creduction_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                        uint32_t options);
TERVANE_API int gm_creduction_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                        uint32_t options);
TERVANE_API int gm_creduction_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                           uint32_t options);
TERVANE_API int gm_creduction_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                      gm_model* shadow, int16_t n, double step, uint32_t options);

/// Transforms the run at `*index` and moves past it. Both diameters take the lesser stretch of the first end.
TERVANE_API int gm_creduction_scale(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

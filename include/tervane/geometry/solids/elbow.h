#pragma once

// The elbow: a round tube bent along the circular arc that joins two legs meeting at a corner.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

/// The start lies on the first leg, the end on the second.
enum gm_elbow_flags : uint16_t {
  GM_ELBOW_NO_START_CIRCLE = 0x01,
  GM_ELBOW_NO_END_CIRCLE = 0x02,
  GM_ELBOW_START_JOINED = 0x04,  ///< a neighbouring piece continues the tube
  GM_ELBOW_END_JOINED = 0x08,
  GM_ELBOW_CENTER_LINE = 0x80,
  GM_ELBOW_START_WITH_HIDDEN = 0x200,  ///< the hidden part of the circle is drawn as a hidden line
  GM_ELBOW_END_WITH_HIDDEN = 0x400,
};

extern "C" {

/// Appends an elbow whose legs leave `corner` along the two directions; the bend ends `tangentLength` from
/// the corner on each. -1 for a size below the point tolerance or a missing argument, -2 when memory ran out.
TERVANE_API int gm_elbow(gm_model* model, const double corner[3], const double dir1[3], const double dir2[3],
                         double diameter, double tangentLength, uint16_t lineType, uint16_t elbowFlags);

/// The generators move `*index` past the run, and give -1 without output if it is cut short. An elbow whose
/// legs are less than 3.6 or more than 179.5 degrees apart, or whose bend has no radius, gives no output
/// either: with 0 from the face generator, and -1 from the others.
TERVANE_API int gm_elbow_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                   uint32_t options);
TERVANE_API int gm_elbow_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                   uint32_t options);
TERVANE_API int gm_elbow_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                      uint32_t options);
TERVANE_API int gm_elbow_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                 gm_model* shadow, int16_t n, double step, uint32_t options);

/// Moves past the run and returns the nodes of its face model.
TERVANE_API int gm_elbow_facemodel_count(const gm_model* src, int* index, int16_t n);

/// Transforms the run at `*index` and moves past it. Each size takes the least of its stretches.
TERVANE_API int gm_elbow_scale(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

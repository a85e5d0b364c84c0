#pragma once

// The transition from a round duct to a rectangular one, open at both ends. Its generators follow the
// contract stated in round_duct.h.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_transition_flags : uint16_t {
  GM_TRANSITION_NO_CIRCLE = 0x01,
  GM_TRANSITION_NO_RECTANGLE = 0x02,
  GM_TRANSITION_ROUND_JOINED = 0x04,  ///< another piece continues there and covers the far half of that end
  GM_TRANSITION_RECT_JOINED = 0x08,
  GM_TRANSITION_HOLLOW = 0x100,  ///< only its wall hides edges
};

#pragma pack(push, 1)
/// Both directions are unit and point from the round end towards the rectangular one.
struct gm_rcreduction_record {
  double roundCenter[3], rectCenter[3];
  double roundDirection[3], rectDirection[3];
  double rectNormal[3];  ///< along the rectangle's height
  uint16_t linetype, flags;
  double radius, width, height;
};
#pragma pack(pop)
static_assert(sizeof(gm_rcreduction_record) == 148);

extern "C" {

/// Either direction may be given either way round. -1, with nothing appended, for a size below the point
/// tolerance.
TERVANE_API int gm_rcreduction(gm_model* model, const double roundCenter[3], const double roundDirection[3],
                               double diameter, const double rectCenter[3], const double rectDirection[3],
                               const double rectNormal[3], double width, double height, uint16_t linetype,
                               uint16_t flags);

/// Moves the index on by six nodes. -1, and a record of zeros, unless they are a transition.
TERVANE_API int gm_rcreduction_read(const gm_model* src, int* index, gm_rcreduction_record* out);

TERVANE_API int gm_rcreduction_facemodel(const gm_model* src, int* index, gm_model* dst, short n);
TERVANE_API int gm_rcreduction_meshmodel(const gm_model* src, int* index, gm_model* dst, short n);
TERVANE_API int gm_rcreduction_surfacemodel(const gm_model* src, int* index, gm_model* dst, short n,
                                            uint32_t options);
TERVANE_API int gm_rcreduction_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye,
                                       gm_model* edges, gm_model* shadow, uint16_t n, double step,
                                       uint32_t options);
TERVANE_API int gm_rcreduction_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs);
}

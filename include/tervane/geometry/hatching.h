#pragma once

// Faces as hatch lines `spacing` apart. The lines follow the projection of `dir` into each face, or the
// face's default normal if `dir` is null or within 10 degrees of its normal. Each face is outlined too,
// unless `outlineLinetype` is GM_LINETYPE_UNDRAWN. A spacing below the point tolerance leaves nothing of it.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// Replaces the polygon and circular faces of line type `faceLinetype`; a ring is hatched as a disc.
/// 0, -1 for a null model, or -2, with the model unchanged, when memory ran out.
TERVANE_API int gm_model_hatch_faces(gm_model* model, const double dir[3], double spacing,
                                     uint16_t faceLinetype, uint16_t hatchLinetype, uint16_t outlineLinetype);

/// Each appends the hatching of the face at `index` of `src`, and returns the number of its nodes, or -1
/// (also for an index outside the model) or -2.
TERVANE_API int gm_hatch_polyface(gm_model* out, const gm_model* src, int32_t index, const double dir[3],
                                  double spacing, uint16_t hatchLinetype, uint16_t outlineLinetype);
TERVANE_API int gm_hatch_circleface(gm_model* out, const gm_model* src, int32_t index, const double dir[3],
                                    double spacing, uint16_t hatchLinetype, uint16_t outlineLinetype);
}

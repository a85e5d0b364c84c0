#pragma once

// Whether the surfaces of two models cut each other. The result is 1 if they do: `result` then holds a line
// for each pair of faces that cross, and `point` the centre of the box about those lines. Otherwise it is 0,
// -1 for malformed or missing input, or -2 when memory ran out. Bodies whose boxes only touch do not collide,
// nor does a body that lies wholly inside the other.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

TERVANE_API int gm_model_collision_cmp(const gm_model* a, const gm_model* b, gm_model* result,
                                       double point[3]);
/// For face models that were built with GM_FACES_WITH_BOX and GM_FACES_WITH_NORMALS. A malformed one is
/// reported as a warning, and `result` holds the lines found before the fault.
TERVANE_API int gm_facemodel_collision_cmp(const gm_model* a, const gm_model* b, gm_model* result,
                                           double point[3]);
}

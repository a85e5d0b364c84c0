#pragma once

// Transforms whole models in place. Points and directions follow; texts, attributes and unknown nodes stay.
// Nothing here allocates. Results are 0, or -1 for a null argument.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// The only transform that shadow records follow.
TERVANE_API int gm_model_move(gm_model* model, double dx, double dy, double dz);
/// Reflects in a plane. Arcs keep their starts and ends. A normal without length changes nothing.
TERVANE_API int gm_model_mirror(gm_model* model, const double point[3], const double normal[3]);
/// Scales about the origin. Round shapes stay round, by the lesser factor across their axes. To reflect, use
/// gm_model_mirror(): a negative factor does not reverse the turning sense of arcs.
TERVANE_API int gm_model_scale(gm_model* model, double sx, double sy, double sz);
/// From the system to the world, and back. The sizes of solids and faces stay, whatever the axes' lengths.
TERVANE_API int gm_model_trans_from_cs(gm_model* model, const gm_cs cs);
TERVANE_API int gm_model_trans_to_cs(gm_model* model, const gm_cs cs);

/// Transform the arc or circle at `*index`, radii included, and move past it; -1 if it is cut short.
TERVANE_API int gm_arc_group_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs);
TERVANE_API int gm_circle_group_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs);

/// Reflect in place; a null argument changes nothing.
TERVANE_API void gm_point_mirror(double p[3], const double planePoint[3], const double unitNormal[3]);
TERVANE_API void gm_vector_mirror(double v[3], const double planePoint[3], const double unitNormal[3]);
}

#pragma once

// A sphere. It is always divided about the world's Z axis.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// `flags` is only stored. -1 for a radius below the point tolerance.
TERVANE_API int gm_ball(gm_model* model, const double center[3], double radius, uint16_t linetype,
                        uint16_t flags);

/// The generators of the run at `*index`. Each moves the index past the run, and gives -1 without output if
/// the run is cut short.
TERVANE_API int gm_ball_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                  uint32_t options);
TERVANE_API int gm_ball_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                  uint32_t options);
TERVANE_API int gm_ball_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                     uint32_t options);
/// The outline circle, and as shadow the half of the ball that faces the viewer, as facets in bands of
/// 2 pi / n, which hides all that lies within the ball.
TERVANE_API int gm_ball_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                gm_model* shadow, uint16_t n, uint32_t options);

/// Estimates of the nodes written, good for reserving room. They move the index too.
TERVANE_API int gm_ball_facemodel_count(const gm_model* src, int* index, int16_t n);

/// Maps the run and its sizes in place, from `cs` into the world or back, and moves the index past it.
TERVANE_API int gm_ball_scale(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

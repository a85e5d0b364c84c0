#pragma once

// A band of a cylinder's wall: an arc swept along its normal, half of the width to each side.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// The arc passes through `mid` or, if that is null, takes the shorter way round `center`; -1 if there is no
/// such arc. The upper rim lies on the side of the arc's normal. Note that the straight edge at the end comes
/// before the one at the start.
TERVANE_API int gm_arcface(gm_model* model, const double center[3], const double start[3],
                           const double mid[3], const double end[3], double width, uint16_t upperLinetype,
                           uint16_t lowerLinetype, uint16_t endLinetype, uint16_t startLinetype,
                           uint16_t outlineLinetype);

/// The generators of the run at `*index`. Each moves the index past the run, and gives -1 without output if
/// the run is cut short.
TERVANE_API int gm_arcface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                     uint32_t options);
TERVANE_API int gm_arcface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_arcface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                        uint32_t options);
TERVANE_API int gm_arcface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                   gm_model* shadow, uint16_t n, double angleStep, uint32_t options);

/// Estimates of the nodes written, good for reserving room. They move the index too.
TERVANE_API int gm_arcface_facemodel_count(const gm_model* src, int* index, int16_t n);

/// Maps the run and its sizes in place, from `cs` into the world or back, and moves the index past it.
TERVANE_API int gm_arcface_scale(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

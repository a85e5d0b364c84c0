#pragma once

// A flat disc or ring. Its run scales like that of a torus.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// An inner radius below 0.1 gives a disc. -1 if it exceeds the outer one, or if that is below the point
/// tolerance.
TERVANE_API int gm_cface(gm_model* model, const double center[3], const double normal[3], double innerRadius,
                         double outerRadius, uint16_t innerLinetype, uint16_t outerLinetype);

/// The generators of the run at `*index`. Each moves the index past the run, and gives -1 without output if
/// the run is cut short.
TERVANE_API int gm_cface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                   uint32_t options);
TERVANE_API int gm_cface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                   uint32_t options);
TERVANE_API int gm_cface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                      uint32_t options);
TERVANE_API int gm_cface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                 gm_model* shadow, uint16_t n, double angleStep, uint32_t options);

/// Estimates of the nodes written, good for reserving room. They move the index too.
TERVANE_API int gm_cface_facemodel_count(const gm_model* src, int* index, int16_t n);
TERVANE_API int gm_cface_surfacemodel_count(const gm_model* src, int* index, int16_t n);
}

#pragma once

// Flat faces bounded by one circular arc: the sector, the segment and the ring sector.
//
// The arc runs from `start` through `mid` to `end`, or, if `mid` is null, the shorter way round `centre`.
// A writer gives -1 and appends nothing if its three points lie on one line. A generator moves `*index` past
// the run and returns 0, -1 for a missing argument or a run that is cut short, or -2 when memory ran out.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_ringsector_end_type : uint16_t {
  GM_RINGSECTOR_RADIAL_ENDS = 0,
  GM_RINGSECTOR_CHORD_ENDS = 1,  ///< on the line through both ends of the arc, if that meets the inner circle
};

extern "C" {

TERVANE_API int gm_sectorface(gm_model* model, const double centre[3], const double start[3],
                              const double mid[3], const double end[3], uint16_t ltStartRadius,
                              uint16_t ltEndRadius, uint16_t ltArc);
TERVANE_API int gm_segmentface(gm_model* model, const double centre[3], const double start[3],
                               const double mid[3], const double end[3], uint16_t ltChord, uint16_t ltArc);
/// The given arc is the outer one. A thickness above its radius makes a sector.
TERVANE_API int gm_ringsectorface(gm_model* model, const double centre[3], const double start[3],
                                  const double mid[3], const double end[3], double thickness,
                                  uint16_t ltStartEnd, uint16_t ltEndEnd, uint16_t ltInnerArc,
                                  uint16_t ltOuterArc, uint16_t endType);

TERVANE_API int gm_sectorface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_sectorface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_sectorface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                           uint32_t options);
TERVANE_API int gm_sectorface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                      gm_model* shadow, int16_t n, double angleStep, uint32_t options);

TERVANE_API int gm_segmentface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_segmentface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_segmentface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                            uint32_t options);
TERVANE_API int gm_segmentface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye,
                                       gm_model* edges, gm_model* shadow, int16_t n, double angleStep,
                                       uint32_t options);

TERVANE_API int gm_ringsectorface_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_ringsectorface_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_ringsectorface_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_ringsectorface_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye,
                                          gm_model* edges, gm_model* shadow, int16_t n, double angleStep,
                                          uint32_t options);

/// Exact. The first serves segments too.
TERVANE_API int gm_sectorface_facemodel_count(const gm_model* src, int* index, int16_t n);
TERVANE_API int gm_ringsectorface_facemodel_count(const gm_model* src, int* index, int16_t n);

/// Maps the run at `*index` from `cs` into the world, or back. The arc stays circular: its radius takes the
/// least of the stretches in its plane. The first serves segments too.
TERVANE_API int gm_sectorface_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs);
TERVANE_API int gm_ringsectorface_trans(gm_model* model, int* index, const gm_cs cs, bool fromCs);
}

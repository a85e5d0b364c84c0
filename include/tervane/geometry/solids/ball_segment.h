#pragma once

// A spherical cap on a circular base, whose top may be cut off.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

enum gm_ballsegment_flags : uint16_t {
  GM_BALLSEGMENT_FINE_RINGS = 0x01,  ///< twice as many rings from the base to the top
  GM_BALLSEGMENT_HOLLOW = 0x100,     ///< hides by the facets of its dome, and is open at the base
};

extern "C" {

/// `direction` leads from the base to the top, and the rings start towards `normal`, which may be null. The
/// height is that of the uncut cap, and is limited to the radius. -1 for a radius or height below the point
/// tolerance, or a cut radius that reaches the radius.
TERVANE_API int gm_ballsegment_cutted(gm_model* model, const double baseCenter[3], const double direction[3],
                                      const double normal[3], double radius, double height, double cutRadius,
                                      uint16_t baseLinetype, uint16_t outlineLinetype, uint16_t cutLinetype,
                                      uint16_t flags);
/// The same without a cut.
TERVANE_API int gm_ballsegment(gm_model* model, const double baseCenter[3], const double direction[3],
                               const double normal[3], double radius, double height, uint16_t baseLinetype,
                               uint16_t outlineLinetype, uint16_t flags);

/// The generators of the run at `*index`. Each moves the index past the run, and gives -1 without output if
/// the run is cut short.
TERVANE_API int gm_ballsegment_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                         uint32_t options);
TERVANE_API int gm_ballsegment_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                         uint32_t options);
TERVANE_API int gm_ballsegment_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                            uint32_t options);
/// The shadow, of the dome's facets and the base, hides what lies within the segment, but for what the hole
/// of a cut lets one see.
TERVANE_API int gm_ballsegment_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye,
                                       gm_model* edges, gm_model* shadow, uint16_t n, double angleStep,
                                       uint32_t options);

/// The shadow of a hollow segment, whatever the flags of this one.
TERVANE_API int gm_ballsegment_faceted_shadow(const gm_model* src, int* index, const gm_eyeinfo* eye,
                                              gm_model* shadow, uint16_t n);
/// The circles into which the generators divide the dome, from the base upwards. Fills at most `capacity`
/// entries and gives the number of circles, which is at most n + 2; or -1. However flat the cap, they lie
/// within it: one too flat for a circle between base and top gives the base and a point at its centre, or
/// the cut circle.
TERVANE_API int gm_ballsegment_rings(const gm_model* src, int* index, int16_t n, gm_point* centers,
                                     double* radii, int capacity);

/// Estimates of the nodes written, good for reserving room. They move the index too.
TERVANE_API int gm_ballsegment_facemodel_count(const gm_model* src, int* index, int16_t n);

/// Maps the run and its sizes in place, from `cs` into the world or back, and moves the index past it.
TERVANE_API int gm_ballsegment_scale(gm_model* model, int* index, const gm_cs cs, int fromCs);
}

#pragma once

// Skins: surfaces lofted through section curves, or swept along a path from one section to another. The
// curves follow the header as ordinary arcs, polylines or curves. A skin of one section is a flat face.
//
// A generator moves `*index` past the header and the curves it could read. It returns 0, -1 with nothing
// written for a missing argument or a malformed skin, or -2 when memory ran out. The representation builders
// pass over all that is left of a skin that the end of the model cuts short, so none of it comes out.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

/// Seams are the lines that run from section to section.
enum gm_skin_flags : uint16_t {
  GM_SKIN_NO_FIRST_SEAM = 0x01,  ///< the seam through the first points of the sections is not drawn
  GM_SKIN_NO_INNER_SEAMS = 0x02,
  GM_SKIN_NO_LAST_SEAM = 0x04,
  GM_SKIN_SELF_HIDING = 0x08,          ///< in a self-hidden picture the skin hides its own edges
  GM_SKIN_SECTION_SILHOUETTES = 0x10,  ///< an undrawn section shows where the skin turns from the viewer
  GM_SKIN_SEAM_SILHOUETTES = 0x20,     ///< and so does an undrawn seam
  GM_SKIN_BEND = 0x40,                 ///< three arc sections are joined along circles
  GM_SKIN_TRIANGLES = 0x80,            ///< edge pictures halve every face, as they do for two sections
  GM_SKIN_CLOSED = 0x100,              ///< the last section is joined to the first
  GM_SKIN_CORNER_SEAMS = 0x200,        ///< seams between written corners are always drawn
  GM_SKIN_QUADS = 0x400,               ///< edge pictures never halve a face
};

extern "C" {

/// The header for the next `sections` curves. Each is divided into as many points as the finest of them has,
/// and at least `pointsPerSection`, of which 32000 is the most and 0 leaves the choice to the skin.
TERVANE_API int gm_skin(gm_model* model, int16_t sections, int16_t pointsPerSection, int16_t lt,
                        uint16_t flags);
/// The header for a path, a section at its start and a section at its end, in that order. `normal` is the
/// direction across the path that the sections keep on their way.
TERVANE_API int gm_skin_with_path(gm_model* model, const double normal[3], uint16_t lt, uint16_t flags);

TERVANE_API int gm_skin_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                  uint32_t options);
TERVANE_API int gm_skin_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_skin_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
/// With `selfHide` and GM_SKIN_SELF_HIDING, the edges that the skin hides get `hiddenLt`; 99 removes them.
TERVANE_API int gm_skin_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                gm_model* shadow, uint32_t options, bool selfHide, uint16_t hiddenLt,
                                int16_t n, double angleStep);
/// The face count is exact; the others are rough.
TERVANE_API int gm_skin_facemodel_count(const gm_model* src, int* index, int16_t n, uint32_t options);
TERVANE_API int gm_skin_meshmodel_count(const gm_model* src, int* index, int16_t n);
TERVANE_API int gm_skin_surfacemodel_count(const gm_model* src, int* index, int16_t n);

TERVANE_API int gm_pathskin_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n,
                                      uint32_t options);
TERVANE_API int gm_pathskin_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
TERVANE_API int gm_pathskin_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n);
/// With `selfHide` and GM_SKIN_SELF_HIDING, the edges that the skin hides get `hiddenLt`; 99 removes them.
TERVANE_API int gm_pathskin_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                                    gm_model* shadow, uint32_t options, bool selfHide, uint16_t hiddenLt,
                                    int16_t n, double angleStep);
/// The face count is exact; the others are rough.
TERVANE_API int gm_pathskin_facemodel_count(const gm_model* src, int* index, int16_t n, uint32_t options);
TERVANE_API int gm_pathskin_meshmodel_count(const gm_model* src, int* index, int16_t n);
TERVANE_API int gm_pathskin_surfacemodel_count(const gm_model* src, int* index, int16_t n);
}

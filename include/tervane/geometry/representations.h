#pragma once

// The builders that turn the solids and faces of a model into a derived representation. They append to
// their outputs, which must not be the source, and skip malformed runs. Results are 0, -1 for a missing
// argument, or -2 when memory ran out; the outputs are then empty.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

/// The bits of a builder's option word.
enum gm_representation_options : uint32_t {
  // Segments of a full circle: the highest bit counts, and none gives 16.
  GM_SEGMENTS_24 = 0x04,
  GM_SEGMENTS_32 = 0x08,
  GM_SEGMENTS_48 = 0x10,
  GM_SEGMENTS_64 = 0x20,

  GM_DETAIL_MODE = 0x100,  ///< filter nodes are judged for the detail mode instead of the normal one

  GM_FACES_WITH_BOX = 0x01,      ///< the output starts with its bounding box, all zeros if it has none
  GM_FACES_WITH_NORMALS = 0x02,  ///< every face follows its normal
  GM_EDGES_WITH_HIDDEN = 0x01,   ///< a solid draws the edges that it hides itself as hidden lines
  GM_DXF_FILLS_AS_FACES = 0x200,
  GM_MESH_CLOSED_RINGS = 0x1000,  ///< round grids wrap instead of repeating their first column
};

extern "C" {

/// Planar faces.
TERVANE_API int gm_model_create_facemodel(const gm_model* src, gm_model* dst, uint32_t options);
/// Mesh grids and faces with the visibility of each edge. The source's own grids are left out.
TERVANE_API int gm_model_create_meshmodel(const gm_model* src, gm_model* dst, uint32_t options);
/// Patches with normals, for shading.
TERVANE_API int gm_model_create_surfacemodel(const gm_model* src, gm_model* dst, uint32_t options);
/// What the DXF writer draws: flat shapes as faces, round ones as grids. The source's own grids are left out.
TERVANE_API int gm_model_create_dxfmodel(const gm_model* src, gm_model* dst, uint32_t options);

/// The outlines that `eye` sees, and the shadow records of the faces that can hide edges, both in the
/// source's coordinates. Either output may be null.
TERVANE_API int gm_model_create_edgepic_and_shadow(const gm_model* src, const gm_eyeinfo* eye,
                                                   gm_model* edges, gm_model* shadow, uint32_t options);
/// These two need their output.
TERVANE_API int gm_model_create_edgepic(const gm_model* src, const gm_eyeinfo* eye, gm_model* edges,
                                        uint32_t options);
TERVANE_API int gm_model_create_shadow(const gm_model* src, const gm_eyeinfo* eye, gm_model* shadow,
                                       uint32_t options);

/// An edge picture whose objects hide each other; `shadow` may be null. Hidden edges get the line type
/// `hidden`, and 99 removes them. With `hidden` = -m the first m objects lose theirs and later ones keep
/// them as hidden lines. The model's last `GMNODE_SELFHIDEMODE` node overrides `hidden`.
TERVANE_API int gm_model_create_selfhided_edgepic_and_shadow(const gm_model* src, const gm_eyeinfo* eye,
                                                             gm_model* edges, gm_model* shadow,
                                                             uint32_t options, int16_t hidden);
TERVANE_API int gm_model_create_selfhided_edgepic(const gm_model* src, const gm_eyeinfo* eye, gm_model* edges,
                                                  uint32_t options, int16_t hidden);

/// Estimates of a representation's nodes for `n` segments, good for reserving room but not exact.
/// `modeBit` is GM_FILTER_NOT_IN_NORMAL_MODE or GM_FILTER_NOT_IN_DETAIL_MODE.
TERVANE_API int gm_model_facemodel_count(const gm_model* src, uint32_t options, int16_t n);
TERVANE_API int gm_model_meshmodel_count(const gm_model* src, int16_t n, uint16_t modeBit);
TERVANE_API int gm_model_surfacemodel_count(const gm_model* src, int16_t n, uint16_t modeBit);

/// Gives the line type `to` to every shape that has `from`; a `from` of 0 stands for all below 95.
TERVANE_API void gm_model_change_linetype(gm_model* model, int16_t from, int16_t to);

/// Gives back the spare capacity of a model that holds nodes.
TERVANE_API int gm_model_shrink(gm_model* model);
}

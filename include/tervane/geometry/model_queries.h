#pragma once

// Passes over a whole model that need no knowledge of its solids. A null argument gives -1 or does nothing.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

/// A node with its payload rounded to floats. The bytes of texts and ids do not survive that.
struct gm_floatnode {
  uint16_t kind;
  uint16_t parameter;
  float x, y, z;
};
static_assert(sizeof(gm_floatnode) == 16);

/// The compact copy of a model. It owns its nodes; all zeros is the empty one.
struct gm_floatmodel {
  gm_floatnode* nodes;
  int32_t count;
  int32_t capacity;
};
static_assert(sizeof(gm_floatmodel) == 16);

extern "C" {

/// The box of the lines, curves, point faces, meshes, text lines, references and markers, filtered or not.
/// Solids and round faces are not measured: take the box of their face model. 0, or -1 with the outputs
/// untouched if there is nothing to measure.
TERVANE_API int gm_model_get_bounding_box(const gm_model* model, double min[3], double max[3]);

/// Replaces `out` by one node of kind 0 for each distinct point of the polylines, point faces, meshes and
/// surfaces. 0, -1 if there is none, or -2 when memory ran out.
TERVANE_API int gm_model_get_face_points(const gm_model* src, gm_model* out);

// Colours are equal if their parameters are and no channel differs by 0.001. When memory runs out these
// three report it and leave the model as it was.

/// Gathers the sections of equal filter value, the unfiltered first, and within each the runs of equal
/// colour. A section with textures or materials, and a whole model with skins, only loses its repeated
/// colours.
TERVANE_API void gm_model_optimize_order(gm_model* model);
/// Drops each colour node that repeats the colour in force. A texture or a material ends that colour.
TERVANE_API void gm_model_dedupe_surface_colors(gm_model* model);
/// Gathers the runs of each colour behind its first node, in their order.
TERVANE_API void gm_model_group_by_surface_color(gm_model* model);

/// The generators' option bit for 24, 32, 48 or 64 circle segments; 0 for any other count.
TERVANE_API int gm_segments_to_option(int16_t segments);

TERVANE_API void gm_floatmodel_init(gm_floatmodel* floats);
TERVANE_API int gm_floatmodel_release(gm_floatmodel* floats);
/// Both append. Option bit 0 takes the nodes in the order of gm_model_optimize_order(). 0, or -2 with the
/// output emptied when memory ran out.
TERVANE_API int gm_floatmodel_from_model(gm_floatmodel* floats, const gm_model* model, int options);
TERVANE_API int gm_floatmodel_to_model(const gm_floatmodel* floats, gm_model* model);
}

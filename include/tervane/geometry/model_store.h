#pragma once

// The node array of a geometry model. Results are 0, -1 for a null argument or an index outside the model,
// or -2 when memory ran out: the model is then empty and "Out of memory" has been reported. A node or byte
// argument may point into the model itself.

#include "tervane/foundation/export.h"
#include "tervane/geometry/node_kinds.h"
#include "tervane/geometry/types.h"

extern "C" {

TERVANE_API void gm_node_init(gm_node* node, uint16_t kind, uint16_t parameter, double x, double y, double z);

/// Makes an empty model of an uninitialised record.
TERVANE_API void gm_model_init(gm_model* model);
/// Both free the nodes and leave the model empty.
TERVANE_API int gm_model_reset(gm_model* model);
TERVANE_API int gm_model_release(gm_model* model);

/// Makes room for `n` more nodes.
TERVANE_API int gm_model_prealloc(gm_model* model, int n);

TERVANE_API int gm_model_append_node(gm_model* model, const gm_node* node);
TERVANE_API int gm_model_append_point(gm_model* model, uint16_t kind, uint16_t parameter,
                                      const double point[3]);
TERVANE_API int gm_model_append_xyz(gm_model* model, uint16_t kind, uint16_t parameter, double x, double y,
                                    double z);
/// `src` may be `dst`.
TERVANE_API int gm_model_append_model(gm_model* dst, const gm_model* src);

/// An index at or past the end appends.
TERVANE_API int gm_model_insert_node(gm_model* model, int index, const gm_node* node);
TERVANE_API int gm_model_delete_node(gm_model* model, int index);
TERVANE_API int gm_model_update_node(gm_model* model, int index, const gm_node* node);
/// Zeroes `out` on failure.
TERVANE_API int gm_model_get_node(const gm_model* model, int index, gm_node* out);
/// Valid until the model next grows; null for a model that has never held a node.
TERVANE_API gm_node* gm_model_firstnodeptr(const gm_model* model);

/// Replaces the nodes by the whole nodes among `size` bytes; null bytes leave the model empty.
TERVANE_API int gm_model_set_model_data(gm_model* model, const void* bytes, int size);
}

#pragma once

// Appends attribute and marker nodes to a model, and finds markers again. An attribute holds for the nodes
// after it; colours run from 0 to 255. The writers return 0, -1 for a null argument, or -2 with the model
// emptied when memory ran out.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

TERVANE_API int gm_surface_color_rgb(gm_model* model, uint16_t param, short r, short g, short b);
/// Only the low bytes of `texture` and `mode` are kept.
TERVANE_API int gm_texture_info(gm_model* model, short texture, short mode, short r, short g, short b);
/// A texture by its id instead of its number.
TERVANE_API int gm_texture_ref(gm_model* model, uint32_t id, uint8_t mode, short r, short g, short b);
TERVANE_API int gm_material_prop(gm_model* model, uint16_t property, double a, double b, double c);
/// `bits` are `gm_filter_bits`; 0 ends the filtering.
TERVANE_API int gm_filter(gm_model* model, uint16_t bits);
TERVANE_API int gm_layer_nmb(gm_model* model, uint16_t layer);
/// A null vector means straight down.
TERVANE_API int gm_selfhide_mode(gm_model* model, uint16_t mode, const double vector[3]);

/// `code` is the kind of the node.
TERVANE_API int gm_snap_point(gm_model* model, uint16_t code, const double point[3]);
/// The first such point: 0, or -1 if there is none.
TERVANE_API int gm_snap_point_get(const gm_model* model, uint16_t code, double out[3]);

TERVANE_API int gm_connection_point(gm_model* model, uint16_t id, const double p[3], const double dir[3],
                                    const double normal[3], uint16_t kind, double a, double b, double c);
/// The first connection point with this id; its kind and sizes are 0 if it has none. Any output may be null.
/// -1 if there is no such point, or if the model ends within it: what was there has then been stored.
TERVANE_API int gm_connection_point_get(const gm_model* model, uint16_t id, double p[3], double dir[3],
                                        double normal[3], uint16_t* kind, double* a, double* b, double* c);

/// A reference to the picture `id`, which extends `lx` along `vx` and `ly` along normal x vx. An extent that
/// is not positive gives a unit vector.
TERVANE_API int gm_xref(gm_model* model, uint16_t lt0, uint32_t id, uint16_t lt1, uint16_t lt2,
                        const double pos[3], const double vx[3], const double normal[3], double lx,
                        double ly);
}

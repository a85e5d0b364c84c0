#pragma once

// Polyarcs: paths through corner points whose corners are rounded or bevelled. Unless said otherwise the
// results are 0, -1 for a failure or a missing argument, and -2 when memory ran out.
//
// In a bevelled polyline the first, third, ... segments are straight parts and those between them bevels; a
// sharp corner ends one polyline and starts the next. Lengths count along polylines and arcs only.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

/// The codes of gm_polyarc_adjust_linetype() that are no line types themselves.
enum gm_polyarc_codes : uint16_t {
  GM_POLYARC_UNDRAWN = 0,
  GM_POLYARC_OWN_LINETYPE = 1,
};

/// The limit of gm_polyarc_raster(), however fine its step is.
inline constexpr int GM_POLYARC_MOST_LANES = 10001;

extern "C" {

/// Replaces the model by lines and arcs or, with a diameter, by ducts and elbows. Corner i takes `radii[i]`,
/// or `radius` if `radii` is null. A radius shrinks to fit half of each leg, and -0.1 or less asks for the
/// largest that does. Smaller ones than 0.6 diameters are raised to that. Fewer than two points, or two in a
/// row that coincide, fail and leave the model empty.
TERVANE_API int gm_polyarc_build(gm_model* model, const gm_point* points, const double* radii, int n,
                                 double radius, double diameter, uint16_t lineType, uint16_t arcLineType);
/// Bends about `normal`, within `angleTolerance`, take `radius`, and all others `otherRadius`.
TERVANE_API int gm_polyarc_build_hv(gm_model* model, const gm_point* points, int n, double radius,
                                    double otherRadius, const double normal[3], double angleTolerance,
                                    double diameter, uint16_t lineType, uint16_t arcLineType);

/// The same with bevels, which start a size, at most half a leg, before their corners.
TERVANE_API int gm_polyarc_build_bevelled(gm_model* model, const gm_point* points, const double* sizes, int n,
                                          double size, uint16_t lineType);
TERVANE_API int gm_polyarc_build_bevelled_hv(gm_model* model, const gm_point* points, int n, double size,
                                             double otherSize, const double normal[3], double angleTolerance,
                                             uint16_t lineType);

TERVANE_API double gm_polyarc_length(const gm_model* model);
/// The length from the start to `p`; -1 if that is not on the path.
TERVANE_API double gm_polyarc_length_to_point(const gm_model* model, const double p[3]);
/// Beyond the end it fails, with the origin in `out`.
TERVANE_API int gm_polyarc_point_at_len(const gm_model* model, double out[3], double length);

/// Keeps the part before the cut or, with `keepEnd`, the part after it. A cut at either end of the path, or
/// off it, fails and changes nothing. What is kept of a bevel becomes a polyline of its own.
TERVANE_API int gm_polyarc_cut_at_dist(gm_model* model, double length, int keepEnd);
TERVANE_API int gm_polyarc_cut_at_point(gm_model* model, const double p[3], int keepEnd);

/// Replaces `out` by the path's ends and corners, as nodes of kind 0. Fails for fewer than two, and for
/// bevels that are not paired or whose legs do not cross.
TERVANE_API int gm_polyarc_get_basepoints(const gm_model* model, gm_model* out);
/// The same with x = the length along the path to each end, and to the middle of each corner.
TERVANE_API int gm_polyarc_get_basepoints_distances(const gm_model* model, gm_model* out);

/// From each of the rising `lengths` on, the path is drawn as the matching code says.
TERVANE_API void gm_polyarc_adjust_linetype(gm_model* model, const double* lengths, const uint16_t* codes,
                                            int n);

/// Replaces `out` by parallel lanes, at most `step` apart, across a band of `width` that faces `normal`.
/// Without a positive width and step the path is its own single lane.
TERVANE_API void gm_polyarc_raster(const gm_model* model, gm_model* out, double width, double step,
                                   const double normal[3]);
}

#pragma once

// Snap points on the polylines, circles and arcs of a model. Distances are measured from the pick ray, the
// line through `pick` along `viewDir`. Of candidates that are equally near, the one farther along the ray
// wins. The searches return 0, or -1 if there is no candidate or a required argument is null.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// The nearest polyline vertex. `outDir`, which may be null, points to the next vertex, or from the last to
/// the one before. Without a candidate this search and the next two set `out` to the origin.
TERVANE_API int gm_edgepic_nearest_endpoint(const gm_model* model, const double pick[3],
                                            const double viewDir[3], double out[3], double* outDir);
/// The nearest centre of a circle or arc.
TERVANE_API int gm_edgepic_nearest_centerpoint(const gm_model* model, const double pick[3],
                                               const double viewDir[3], double out[3]);
/// The nearest point of a circle or arc that lies along or against one of the two axes from its centre.
TERVANE_API int gm_edgepic_nearest_quadrantpoint(const gm_model* model, const double pick[3],
                                                 const double viewDir[3], const double axis1[3],
                                                 const double axis2[3], double out[3]);
/// The nearest point of any edge, and the edge's direction there unless `outDir` is null. With a null
/// `viewDir` distances are measured from `pick` itself. Without a candidate the outputs are left alone.
TERVANE_API int gm_edgepic_nearest_point(const gm_model* model, const double pick[3], const double* viewDir,
                                         double out[3], double* outDir);

/// Where the segment from `p1` to `p2`, seen along `viewDir`, first crosses an edge. The point lies on that
/// edge, but a crossing at `p1` gives `p1` itself.
TERVANE_API int gm_edgepic_nearest_intersection_xy(const gm_model* model, const double p1[3],
                                                   const double p2[3], const double viewDir[3],
                                                   double out[3]);

/// 1 if `p` differs from `q` and lies at least as far along `direction`, else 0.
TERVANE_API int gm_snap_ahead(const double p[3], const double q[3], const double direction[3]);
/// The point of a segment nearest to the ray, or to `pick` if the unit `direction` is null, and the
/// segment's direction. Returns the distance, or -1 for a missing argument.
TERVANE_API double gm_snap_segment_ray(const double a[3], const double b[3], const double pick[3],
                                       const double* direction, double outPoint[3], double outDirection[3],
                                       double tolerance);
/// Each axis projected into the plane of `normal`, then its opposite; an axis within 10 degrees of the
/// normal gives nothing. Returns the count: 0, 2 or 4.
TERVANE_API int gm_snap_quadrant_dirs(const double normal[3], const double axis1[3], const double axis2[3],
                                      gm_point outDirections[4]);
}

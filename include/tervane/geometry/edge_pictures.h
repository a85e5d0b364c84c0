#pragma once

// Passes that rework an edge picture in place. If memory runs out they leave it empty, and those with a
// result return -2. A null model gives -1.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

extern "C" {

/// 0, or -1 for an empty model or a null argument.
TERVANE_API int gm_edgepic_get_bounding_box(const gm_model* model, double min[3], double max[3]);

/// Moves the hidden edges to the front, so that they are drawn under the visible ones. A model with a broken
/// polyline, circle or arc stays as it is.
TERVANE_API void gm_edgepic_order_by_hidden(gm_model* model);

/// Removes the segments, circles and arcs of one line type.
TERVANE_API void gm_edgepic_remove_lines(gm_model* model, uint16_t gmLinetype);

/// Projects onto the XY plane. -1 if the model ends within a circle or arc; what precedes it is projected.
TERVANE_API int gm_edgepic_to_planpic(gm_model* model);

/// Replaces circles and arcs by polylines. The step is brought into 2 to 45 degrees, and an arc gets at
/// least five segments.
TERVANE_API int gm_edgepic_to_polypic(gm_model* model, double stepDegrees);
}

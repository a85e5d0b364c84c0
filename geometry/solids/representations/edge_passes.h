#pragma once

// The contracts are those of tervane/geometry/edge_pictures.h. No output may hold the input.

#include "geometry/core/nodes/node_writer.h"

namespace tervane {

/// gm_edgepic_order_by_hidden and gm_edgepic_remove_lines.
void orderByHidden(gm_model& picture);
void removeLines(gm_model& picture, Linetype linetype);

/// gm_edgepic_to_planpic: false if the picture ends within a circle or arc.
bool addPlanPicture(NodeWriter& out, Nodes picture);

/// gm_edgepic_to_polypic.
void addPolylinePicture(NodeWriter& out, Nodes picture, double stepDegrees);

}  // namespace tervane

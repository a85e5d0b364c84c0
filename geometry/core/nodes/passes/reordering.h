#pragma once

// Orders in which a renderer changes its state less often. The contracts are those of
// tervane/geometry/model_queries.h.

#include <vector>

#include "geometry/core/nodes/node.h"

namespace tervane {

/// gm_model_optimize_order, gm_model_dedupe_surface_colors and gm_model_group_by_surface_color. None of them
/// adds a node.
std::vector<gm_node> inDrawingOrder(Nodes nodes);
std::vector<gm_node> withoutRepeatedColors(Nodes nodes);
std::vector<gm_node> groupedByColor(Nodes nodes);

}  // namespace tervane

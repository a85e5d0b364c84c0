#pragma once

// Measures of a whole model. The contracts are those of tervane/geometry/model_queries.h.

#include <vector>

#include "geometry/core/nodes/node.h"

namespace tervane {

struct ModelBounds {
  Vec3 low, high;
};

/// gm_model_get_bounding_box. Allocates nothing.
std::optional<ModelBounds> boundsOfNodes(Nodes nodes);

/// gm_model_get_face_points.
std::vector<Vec3> distinctCorners(Nodes nodes);

}  // namespace tervane

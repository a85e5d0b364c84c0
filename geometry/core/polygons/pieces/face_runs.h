#pragma once

// The faces of a polygon model. Every node from a face's start to its end counts as a corner.

#include <optional>
#include <vector>

#include "geometry/core/nodes/node.h"

namespace tervane {

struct FaceRuns {
  std::vector<Nodes> faces;  ///< valid until the model changes
  bool lastIsOpen = false;   ///< a further face has no end
};

FaceRuns faceRunsOf(const gm_model& model);

std::vector<Vec3> cornersOf(Nodes run);

}  // namespace tervane

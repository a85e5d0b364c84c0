#pragma once

#include "model/core/kinds/placement/position_vector.h"

namespace tervane::model {

/// Moves elements onto their position vectors and coordinate planes, each once what it rests on has
/// settled. Elements that rest on each other in a circle stay where they are.
void resolvePlacements(zmodel_datatype& model, const VectorIndex& vectors);

/// Turns the elements that a rotated coordinate system carries, each with the first such system only.
void zm_model_apply_cs_rotations(zmodel_datatype& model, const VectorIndex& vectors);

}  // namespace tervane::model

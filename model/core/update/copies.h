#pragma once

#include "model/core/kinds/placement/position_vector.h"

namespace tervane::model {

/// The element that a vector multiplies under these settings, or null.
const zm_object* copiedBy(const PositionVector& vector, const zm_model_header& header);

/// Adds to `picture`, the picture of the element that `vector` multiplies, the copies of `original`. Counts
/// and angles outside their bounds make none.
void addCopies(const PositionVector& vector, Nodes original, gm_model& picture);

}  // namespace tervane::model

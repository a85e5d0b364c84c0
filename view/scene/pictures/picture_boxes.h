#pragma once

// The places that texts and images take up in a picture.

#include <array>

#include "geometry/core/nodes/node_reader.h"

namespace tervane::view {

/// From the lower left corner along the lower edge.
using PictureBox = std::array<Vec3, 4>;

/// Each moves past the fixed nodes of the run that starts here; empty if they are cut short.
std::optional<PictureBox> readTextLineBox(NodeReader& nodes);
std::optional<PictureBox> readReferenceBox(NodeReader& nodes);

}  // namespace tervane::view

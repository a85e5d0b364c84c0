#pragma once

#include <span>
#include <vector>

#include "geometry/core/math/vec3.h"

namespace tervane {

/// The edges of a closed XY outline (edge i runs from corner i to the next) that may have a corner at least
/// `margin` to their right, ascending. Only such an edge can separate two corners by that margin, so only
/// it can cross a diagonal. Every edge counts when that cannot be told apart from rounding, or the corners
/// have no proper hull.
std::vector<size_t> crossableEdges(std::span<const Vec3> outline, double margin);

}  // namespace tervane

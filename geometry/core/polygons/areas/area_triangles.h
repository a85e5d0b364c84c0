#pragma once

#include "geometry/core/polygons/areas/planar_area.h"
#include "geometry/core/polygons/pieces/triangulation.h"

namespace tervane {

/// Appends triangles that cover a cleaned area once, with the z of its corners or 0. They are
/// counter-clockwise, unless the area is itself a clockwise triangle. After a failure some are missing.
bool triangulateArea(const PlanarArea& area, std::vector<Triangle>& triangles);

}  // namespace tervane

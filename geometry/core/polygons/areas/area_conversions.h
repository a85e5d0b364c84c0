#pragma once

// Between the exported area classes and the areas that the library computes with.

#include "geometry/core/polygons/areas/planar_area.h"
#include "tervane/geometry/poly_area.h"

namespace tervane {

/// Empty if one of the outlines cannot be cleaned.
std::optional<PlanarArea> cleanedArea(const CGmPolyArea& area);
std::optional<PlanarAreas> cleanedAreas(const CGmPolyAreaArray& areas);

/// False if memory ran out.
bool appendAreas(CGmPolyAreaArray& list, const PlanarAreas& areas);

}  // namespace tervane

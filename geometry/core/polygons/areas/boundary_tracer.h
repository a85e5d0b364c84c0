#pragma once

#include "geometry/core/polygons/areas/arrangement.h"
#include "geometry/core/polygons/areas/planar_area.h"

namespace tervane {

/// What becomes of a region that narrows to a point. Either way every traced outline is simple.
enum class Pinches {
  kFollowOutlines,  ///< edges are taken in their order, so a hole may touch its border in several points
  kSeparate,        ///< the inside of every area is connected
};

/// Joins the edges of a region's boundary, which have the region on their left, into counter-clockwise
/// borders with clockwise holes. Empty if the edges do not close.
std::optional<PlanarAreas> traceAreas(const Arrangement& arrangement,
                                      std::span<const Arrangement::Edge> boundary, Pinches pinches);

}  // namespace tervane

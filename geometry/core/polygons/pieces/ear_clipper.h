#pragma once

#include "geometry/core/polygons/outline.h"
#include "geometry/core/polygons/pieces/triangulation.h"

namespace tervane {

/// What other parts of the outline may do to an ear.
enum class EarRules {
  kMayTouch,   ///< touch its two outer sides, as where the outline meets itself
  kKeepClear,  ///< nothing at all; for outlines known to be simple, which are cut down to the last sliver
};

/// Cuts an outline of three or more corners, none repeated, into triangles that are wound like it. The first
/// well-shaped ear goes first; thinner ones are taken only while there is no other.
Triangulation clipEars(std::span<const Vec3> outline, Turning turning, EarRules rules);

}  // namespace tervane

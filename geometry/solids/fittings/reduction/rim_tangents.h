#pragma once

#include "geometry/solids/fittings/reduction/round_reduction.h"

namespace tervane {

/// A silhouette line, by the points in which it touches the two rims.
struct RimTangent {
  Vec3 onStart, onEnd;
};

/// `plus` lies on the side of view x axis.
struct RimTangents {
  RimTangent plus, minus;
};

/// The outer common tangents of the two rims as they look along `view`; empty if one surrounds the other.
/// Unlike commonTangents() it also serves rims that look like ellipses with different axes, lines or points.
std::optional<RimTangents> rimTangents(const RoundReduction& cone, Vec3 view);

}  // namespace tervane

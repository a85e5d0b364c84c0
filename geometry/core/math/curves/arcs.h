#pragma once

// The circle that an arc lies on, and angles on it.

#include "geometry/core/math/vec3.h"

namespace tervane {

/// An arc runs counter-clockwise about its normal.
struct ArcPlane {
  Vec3 center;
  Vec3 normal = kAxisZ;
  bool found = false;  ///< if not, the other two hold the stand-ins that the flat functions document
};

/// gm_arc_circlecenter and gm_arc_normal.
ArcPlane circleThrough(Vec3 p1, Vec3 p2, Vec3 p3);

/// gm_arc_center_and_normal: through `mid` if there is one, else the shorter way round `center`.
ArcPlane arcPlaneOf(std::optional<Vec3> center, Vec3 start, std::optional<Vec3> mid, Vec3 end);

/// gm_vector_angle_2pi: 0 to 2 pi from `axis1` towards `axis2`. Along `axis1` it may be either.
double angleFromAxis(Vec3 axis1, Vec3 axis2, Vec3 v);

/// gm_angle_turn.
constexpr double angleTurn(double from, double to) { return angleDifference(to, from); }

}  // namespace tervane

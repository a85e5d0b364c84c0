#pragma once

#include "geometry/core/math/vec3.h"

namespace tervane {

/// Right-handed, in radians; the angle may be negative.
struct AxisRotation {
  Vec3 axis;
  double angle;
};

/// The rotation that turns the perpendicular unit vectors `a1` and `b1` into `a2` and `b2`.
AxisRotation rotationBetween(Vec3 a1, Vec3 b1, Vec3 a2, Vec3 b2);

}  // namespace tervane

#pragma once

#include "geometry/core/math/angles.h"

namespace tervane {

/// What counts as equal. The host may set the first four; the rest follow from them.
struct Tolerances {
  double point = 1e-5;
  double angle = kPi / 1800;
  double planeSide = 5e-5;
  double viewPlane = 1e-5;  ///< the second distance tolerance, for tests in the plane of a picture

  double pointSquared = point * point;
  double viewPlaneSquared = viewPlane * viewPlane;
  double cosParallel = std::cos(angle);                 ///< unit vectors with a larger product are parallel
  double cosPerpendicular = std::cos(kHalfPi - angle);  ///< those with a smaller one are perpendicular
};

namespace detail {
extern Tolerances currentTolerances;
}

inline const Tolerances& tolerances() { return detail::currentTolerances; }

}  // namespace tervane

#pragma once

#include "geometry/core/math/vec3.h"

namespace tervane::view {

/// The nearest multiple of `step`; a step of 0 does not round.
inline double roundedToStep(double value, double step) {
  const double rounded = std::floor(value / step + 0.5) * step;
  return std::isfinite(rounded) ? rounded : value;
}

/// The horizontal plane on which the cursor moves. Points are in world coordinates.
struct WorkPlane {
  Vec3 snapped(Vec3 p) const { return {roundedToStep(p.x, snapStep), roundedToStep(p.y, snapStep), p.z}; }

  /// Snapped, and in the ortho mode brought in line with `reference` along X or Y.
  Vec3 snapped(Vec3 p, Vec3 reference) const {
    p = snapped(p);
    if (!orthoMode) return p;
    return std::abs(p.x - reference.x) > std::abs(p.y - reference.y) ? Vec3{p.x, reference.y, p.z}
                                                                     : Vec3{reference.x, p.y, p.z};
  }

  double elevation = 0;
  double snapStep = 50;
  bool orthoMode = false;
  uint16_t gridMode = 1;  ///< dots: 0 none, 1 in the top view, more always
  double gridStep = 1000;
  Vec3 limitsMin, limitsMax{10000, 10000, 0};
};

}  // namespace tervane::view

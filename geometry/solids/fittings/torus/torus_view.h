#pragma once

#include <vector>

#include "geometry/solids/fittings/torus/torus.h"

namespace tervane {

/// The inner silhouettes run along `across`; the outer one starts at the bottom and first goes that way too.
struct TorusSilhouettes {
  std::vector<Vec3> nearInner, farInner;
  std::vector<Vec3> outer;  ///< ends with its first point again
  bool holeClosed, hasCusps;
};

/// A torus as one eye sees it. The contracts are those of tervane/geometry/solids/torus.h.
struct TorusView {
  Torus torus;  ///< its normal does not point away from the viewer
  bool isAlongAxis, isEdgeOn;
  double viewAngle;
  Vec3 sight, across, depth, upwards;

  /// gm_torus_view_setup.
  static TorusView of(Torus torus, const Eye& eye);

  /// gm_torus_silhouette_point.
  struct Sample {
    Vec3 ringPoint, side;
    double ringAngle;
  };
  Sample sampleAt(double screenAngle) const;

  /// gm_torus_silhouettes.
  TorusSilhouettes silhouettes() const;
};

}  // namespace tervane

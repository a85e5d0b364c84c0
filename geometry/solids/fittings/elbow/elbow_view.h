#pragma once

// An elbow as one eye sees it, and what its three view cases share.
//
// Angles round the bend are counted from `across` towards the depth, so the negative ones lie on the half of
// the bend's circle that is nearer the viewer.

#include "geometry/solids/fittings/elbow/elbow.h"

namespace tervane {

/// gm_elbow_angle_class: the four directions, each within the angle tolerance, and the quadrants between
/// them, in the order in which the bend passes them. Right is the side that `across` points to.
enum class Bearing { kLeft, kNearLeft, kNearest, kNearRight, kRight, kFarRight, kFarthest, kFarLeft };

/// Where the two silhouettes meet an end circle. Which is the first depends on the view case.
struct RimPoints {
  Vec3 first, second;
};

struct ElbowEnd {
  Vec3 center;
  Vec3 leg;  ///< the circle's normal, out of the elbow
  double angle;
  Bearing bearing;
  bool drawn, joined, withHidden;

  bool liesIn(Bearing from, Bearing to) const { return bearing >= from && bearing <= to; }
};

/// gm_elbow_view. Except in the side view the bend's normal points towards the viewer.
struct ElbowView {
  enum Case { kPlan, kSide, kGeneral };

  Case viewCase;
  Bend bend;
  double tubeRadius;
  double tilt;   ///< of the bend's plane against the view direction: 0 in the side view
  Vec3 across;   ///< in the bend's plane, square to the view
  Vec3 upwards;  ///< the second axis of the screen
  ElbowEnd start, end;
  Linetype linetype;
  bool withCenterLine;

  /// gm_elbow_view_setup.
  static std::optional<ElbowView> of(Elbow elbow, const EdgeScene& scene);

  void addCenterLine(NodeWriter& edges) const;

  /// gm_elbow_start_arcs and gm_elbow_end_arcs. A circle that `isCovered` lies behind the elbow's own tube.
  void addStartCircle(NodeWriter& edges, RimPoints rim, bool isCovered = false) const;
  void addEndCircle(NodeWriter& edges, RimPoints rim, bool isCovered = false) const;

  /// gm_elbow_start_shadow and gm_elbow_end_shadow: the half disc that sticks out beyond the silhouettes.
  void addStartShadow(EdgeScene& scene, RimPoints rim) const;
  void addEndShadow(EdgeScene& scene, RimPoints rim) const;
};

/// gm_elbow_edgepic_general.
void addObliqueElbow(const ElbowView& view, EdgeScene& scene);

}  // namespace tervane

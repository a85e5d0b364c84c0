#pragma once

// Sections turned about an axis: the body of a revolve, and the rounded corners of a sweep.

#include "model/core/solids/sections.h"

namespace tervane::model {

/// Counter-clockwise about a line.
struct Turn {
  Vec3 point;
  Vec3 axis;     ///< unit
  double angle;  ///< in radians

  Vec3 footOf(Vec3 p) const;
  /// Where the turn takes `p`.
  Vec3 carried(Vec3 p) const;
  /// The direction in which `p` sets out.
  Vec3 tangentAt(Vec3 p) const { return unitCross(axis, p - footOf(p)); }
};

/// The circle about `center` as a tube of elbows. False below one degree, or if an elbow is refused; up to
/// 0.1 radians it succeeds without writing any.
bool zm_solid_add_bend(SolidBuild& build, const Turn& turn, Vec3 center, double radius, EdgeStyle edges);

/// A skin through the arcs that the points of `outline` describe; `section` says what kind of outline that
/// is. Gives the points at the end of the turn, or nothing if one lies on the axis.
std::optional<std::vector<Vec3>> zm_solid_add_revolved_outline(SolidBuild& build, const Turn& turn,
                                                               const SectionPolygon& outline,
                                                               const Section& section, EdgeStyle edges);

}  // namespace tervane::model

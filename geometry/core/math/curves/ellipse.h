#pragma once

// What the outlines of round solids need to know about an ellipse. The contracts are those of
// tervane/geometry/ellipse.h.

#include "geometry/core/math/vec3.h"

namespace tervane {

/// Not called Ellipse, which is a drawing function of Windows.
struct PlaneEllipse {
  Vec3 center;
  Vec3 axis1, axis2;  ///< unit; angles run from the first towards the second
  double radius1, radius2;

  /// gm_ellipse_init.
  static PlaneEllipse fromAxisEnds(Vec3 center, Vec3 end1, Vec3 end2);

  /// gm_ellipse_point_at_normal_angle, gm_ellipse_point_with_normal_dir and gm_ellipse_point_at_polar_angle.
  std::optional<Vec3> atNormalAngle(double angle) const;
  std::optional<Vec3> withNormal(Vec3 normal) const;
  Vec3 atPolarAngle(double angle) const;

  /// gm_ellipse_tangent_point.
  Vec3 tangentPoint(Vec3 outside, Vec3 guess) const;

  /// The values are the results of gm_ellipse_point_inside.
  enum Side { kOutside = 0, kOnBorder = 1, kInside = 2 };
  Side sideOf(Vec3 p) const;
};

struct EllipseTangent {
  Vec3 onA, onB;
};
struct CommonTangents {
  EllipseTangent first, second;
};

/// gm_ellipse_common_tangents.
std::optional<CommonTangents> commonTangents(const PlaneEllipse& a, const PlaneEllipse& b);

/// gm_ellipse_param_angle and gm_ellipse_curvature_radius.
double ellipseParameterAngle(double polarAngle, double ratio);
double ellipseCurvatureRadius(double radius1, double radius2, double parameterAngle);

}  // namespace tervane

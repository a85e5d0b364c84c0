/*
 * Exposes the ellipse functions through plain structs and double arrays. Entry points that take
 * pointers check them first, then copy the input into a PlaneEllipse and vectors, compute, and
 * only then write results. An output array may therefore overlap an input.
 */
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/curves/ellipse.h"
#include "tervane/geometry/ellipse.h"

using namespace tervane;

namespace {

PlaneEllipse ellipseAt(const gm_ellipseinfo* info) {
  return {vectorAt(info->centre), vectorAt(info->axis1), vectorAt(info->axis2), info->a, info->b};
}

// When there is no point, `out` keeps its old contents and only the return value tells the caller.
int storeIfFound(std::optional<Vec3> point, double out[3]) {
  if (point) point->storeTo(out);
  return successIf(point.has_value());
}

}  // namespace

void gm_ellipse_init(gm_ellipseinfo* ellipse, const double centre[3], const double end1[3],
                     const double end2[3]) {
  // Nothing is returned here, so a missing argument shows only in the struct being left as it was.
  if (!given(ellipse, centre, end1, end2)) return;
  const PlaneEllipse made = PlaneEllipse::fromAxisEnds(vectorAt(centre), vectorAt(end1), vectorAt(end2));
  made.center.storeTo(ellipse->centre);
  made.axis1.storeTo(ellipse->axis1);
  made.axis2.storeTo(ellipse->axis2);
  ellipse->a = made.radius1;
  ellipse->b = made.radius2;
}

int gm_ellipse_point_at_normal_angle(const gm_ellipseinfo* ellipse, double angle, double out[3]) {
  if (!given(ellipse, out)) return kBadArgument;
  return storeIfFound(ellipseAt(ellipse).atNormalAngle(angle), out);
}

int gm_ellipse_point_with_normal_dir(const gm_ellipseinfo* ellipse, const double dir[3], double out[3]) {
  if (!given(ellipse, dir, out)) return kBadArgument;
  return storeIfFound(ellipseAt(ellipse).withNormal(vectorAt(dir)), out);
}

int gm_ellipse_point_at_polar_angle(const gm_ellipseinfo* ellipse, double angle, double out[3]) {
  if (!given(ellipse, out)) return kBadArgument;
  ellipseAt(ellipse).atPolarAngle(angle).storeTo(out);
  return kSuccess;
}

int gm_ellipse_tangent_point(const gm_ellipseinfo* ellipse, const double outside[3], double point[3]) {
  if (!given(ellipse, outside, point)) return kBadArgument;
  // `point` is read as the starting guess and then overwritten, so the caller must fill it
  // beforehand; it decides which tangent is found.
  ellipseAt(ellipse).tangentPoint(vectorAt(outside), vectorAt(point)).storeTo(point);
  return kSuccess;
}

int gm_ellipse_common_tangents(const gm_ellipseinfo* a, const gm_ellipseinfo* b, double a1[3], double b1[3],
                               double a2[3], double b2[3]) {
  if (!given(a, b, a1, b1, a2, b2)) return kBadArgument;
  const std::optional<CommonTangents> tangents = commonTangents(ellipseAt(a), ellipseAt(b));
  // No common tangents and a missing pointer give the same result, and in both cases none of the
  // four outputs is written.
  if (!tangents) return kBadArgument;
  tangents->first.onA.storeTo(a1);
  tangents->first.onB.storeTo(b1);
  tangents->second.onA.storeTo(a2);
  tangents->second.onB.storeTo(b2);
  return kSuccess;
}

int gm_ellipse_point_inside(const gm_ellipseinfo* ellipse, const double point[3]) {
  if (!given(ellipse, point)) return kBadArgument;
  // The answer is the Side value itself, 0 to 2, not a success code like that of the other
  // functions.
  return ellipseAt(ellipse).sideOf(vectorAt(point));
}

double gm_ellipse_param_angle(double polarAngle, double ratio) {
  // Plain numbers need no pointer check; limits on them are handled by the function called.
  return ellipseParameterAngle(polarAngle, ratio);
}

double gm_ellipse_curvature_radius(double a, double b, double paramAngle) {
  return ellipseCurvatureRadius(a, b, paramAngle);
}

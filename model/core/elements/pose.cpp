/*
 * Converts an angle about a direction to a vector and back, both through the same pair of axes, so
 * that an angle survives the round trip up to the snapping.
 */
#include "model/core/elements/pose.h"

namespace tervane::model {
namespace {

constexpr double kVertical = 0.99999;
constexpr double kRightAngleSnap = 0.01;

struct AngleAxes {
  Vec3 atZero, atQuarter;
};

// Within about 0.26 degrees of vertical the cross product with Z would nearly vanish, so Y becomes
// the quarter axis. Direction X gives Z and -Y, direction Z gives X and Y, and -Z gives -X and Y.
AngleAxes axesAbout(Vec3 direction) {
  const Vec3 unit = normalized(direction);
  const Vec3 atQuarter = std::abs(unit.z) <= kVertical ? unitCross(unit, kAxisZ) : kAxisY;
  return {unitCross(atQuarter, unit), atQuarter};
}

}  // namespace

Vec3 zm_dir_angle_vector(Vec3 direction, float degrees) {
  const AngleAxes axes = axesAbout(direction);
  const double radians = degrees * kOneDegree;
  return std::cos(radians) * axes.atZero + std::sin(radians) * axes.atQuarter;
}

float zm_dir_vector_angle(Vec3 direction, Vec3 vector) {
  const AngleAxes axes = axesAbout(direction);
  double degrees = angleBetween(vector, axes.atZero) * kDegreesPerRadian;
  // The angle between two vectors has no sign; more than 90 degrees from the quarter axis means
  // the negative side.
  if (angleBetween(vector, axes.atQuarter) > kHalfPi) degrees = -degrees;
  for (const float right : {0.f, 90.f, -90.f, 180.f, -180.f}) {
    if (std::abs(degrees - right) < kRightAngleSnap) return right;
  }
  return static_cast<float>(degrees);
}

void zm_orientation_transform(Vec3& direction, float& degrees, const SystemChange& change) {
  // Taken before the direction is overwritten, as the angle is measured from it. Turning direction
  // X, angle 0, by 90 degrees about X itself takes the reference from Z to -Y, so the angle
  // becomes 90.
  const Vec3 reference = change.vector(zm_dir_angle_vector(direction, degrees));
  direction = change.vector(direction);
  degrees = zm_dir_vector_angle(direction, reference);
}

}  // namespace tervane::model

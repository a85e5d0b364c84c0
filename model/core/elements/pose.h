#pragma once

// Model files give an orientation as a direction and an angle about it, in degrees.

#include "geometry/core/nodes/passes/transforms.h"
#include "model/core/reading/attributes.h"

namespace tervane::model {

/// The unit vector across `direction` at that angle. Angle 0 points up, or along X for a vertical direction.
Vec3 zm_dir_angle_vector(Vec3 direction, float degrees);

/// The inverse, from -180 to 180. Angles within 0.01 of a multiple of 90 become that exactly.
float zm_dir_vector_angle(Vec3 direction, Vec3 vector);

/// Turns the direction, and finds the angle that keeps the element's rotation about it.
void zm_orientation_transform(Vec3& direction, float& degrees, const SystemChange& change);

/// Which way is up for texts that are read from a unit viewpoint.
inline Vec3 upSeenFrom(Vec3 viewpoint) {
  constexpr double kSteep = 0.95;
  return viewpoint.z > kSteep ? kAxisY : viewpoint.z < -kSteep ? -kAxisY : defaultNormal(viewpoint);
}

/// Where an element stands and how it is turned.
struct Pose {
  Vec3 point;
  Vec3 axis = kAxisZ;  ///< as stored: of any length
  float angle = 0;

  Vec3 reference() const { return zm_dir_angle_vector(axis, angle); }

  /// X along the reference and Z along the axis.
  Frame frame() const { return Frame::fromZx(point, normalized(axis), reference()); }

  /// zm_transform_origin_axis_angle.
  void transform(const SystemChange& change) {
    point = change.point(point);
    zm_orientation_transform(axis, angle, change);
  }
};

inline Pose poseOf(const Attributes& record) {
  return {record.zm_att_vector(kPointAttribute), record.zm_att_vector(kDirectionAttribute),
          record.zm_att_f32(kAngleAttribute)};
}

}  // namespace tervane::model

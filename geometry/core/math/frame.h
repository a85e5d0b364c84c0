#pragma once

#include "geometry/core/math/vec3.h"

namespace tervane {

/// A coordinate system: its origin and axes in world coordinates. The default is the world itself. With
/// axes that are not orthonormal toWorld() is a general linear map, and toLocal() no longer its inverse.
struct Frame {
  Vec3 origin;
  Vec3 x = kAxisX, y = kAxisY, z = kAxisZ;

  static Frame from(const gm_cs cs);
  void storeTo(gm_cs cs) const;

  /// gm_cs_init: the given axes are made unit, and the third is their normalised cross product.
  static Frame fromXy(Vec3 origin, Vec3 x, Vec3 y);
  static Frame fromYz(Vec3 origin, Vec3 y, Vec3 z);
  static Frame fromZx(Vec3 origin, Vec3 z, Vec3 x);
  static Frame fromXyz(Vec3 origin, Vec3 x, Vec3 y, Vec3 z);

  constexpr Vec3 vectorToWorld(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr Vec3 vectorToLocal(Vec3 v) const { return {dot(x, v), dot(y, v), dot(z, v)}; }
  constexpr Vec3 toWorld(Vec3 p) const { return vectorToWorld(p) + origin; }
  constexpr Vec3 toLocal(Vec3 p) const { return vectorToLocal(p - origin); }

  /// The matrix product: `inner`, which is given in this system, in world coordinates.
  constexpr Frame operator*(const Frame& inner) const {
    return {toWorld(inner.origin), vectorToWorld(inner.x), vectorToWorld(inner.y), vectorToWorld(inner.z)};
  }

  /// Empty if the axes do not span space.
  std::optional<Frame> inverse() const;
};

/// gm_cs_inverse: false, with `out` untouched, for a singular matrix.
bool invertMatrix(const gm_cs matrix, gm_cs out);

/// A viewing eye. The default looks down on the plan.
struct Eye {
  Vec3 direction{0, 0, -1};  ///< unit, into the scene
  Vec3 up = kAxisY;
  Frame frame;  ///< Z against the direction, Y up

  /// gm_eyeinfo_init.
  static Eye looking(Vec3 direction, std::optional<Vec3> up = std::nullopt);
  static Eye from(const gm_eyeinfo& eye);
  gm_eyeinfo toEyeinfo() const;
};

}  // namespace tervane

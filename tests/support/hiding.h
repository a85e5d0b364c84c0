#pragma once

// What the hidden-line tests build their scenes with.

#include <cstdint>

#include "tervane/geometry.h"
#include "tests/support/solids.h"

namespace tervane::test {

inline CGmEye eyeAlong(Vec3 view) {
  CGmEye eye;
  eye.set(CGmVector(view.data()));
  return eye;
}

/// Adds the face's shadow record, its normal from its first three corners.
inline void addFace(gm_model* shadow, const Face& face, Vec3 view, uint16_t flags = 0) {
  const Vec3 normal = unit(cross(face[1] - face[0], face[2] - face[1]));
  gm_shadow_polygon(shadow, reinterpret_cast<const gm_point*>(face.data()), static_cast<int>(face.size()),
                    normal.data(), view.data(), flags);
}

/// A wall of three by three tiles, each 1000 by 700, in the xy plane of a random frame far from the origin,
/// seen along the frame's -z: lines on its grid end on borders, run along edges and pass through corners.
class TiledWall {
 public:
  explicit TiledWall(Random& random) : frame_(random.frame()) { frame_.origin *= 100; }

  /// The grid point (x, y), at depth z before the wall.
  Vec3 at(int x, int y, double z) const { return frame_.toWorld({1000.0 * x, 700.0 * y, z}); }
  Vec3 view() const { return -frame_.z; }

  /// The tiles' shadows; `flagsOf(x, y)` gives the flags of the tile whose first corner is (x, y).
  template <class FlagsOf>
  void addTiles(gm_model* shadow, FlagsOf flagsOf) const {
    for (int x = 1; x < 4; ++x)
      for (int y = 1; y < 4; ++y)
        addFace(shadow, {at(x, y, 0), at(x + 1, y, 0), at(x + 1, y + 1, 0), at(x, y + 1, 0)}, view(),
                flagsOf(x, y));
  }

 private:
  Frame frame_;
};

}  // namespace tervane::test

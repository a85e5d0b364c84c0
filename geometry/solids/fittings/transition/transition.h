#pragma once

#include <array>
#include <vector>

#include "geometry/solids/solid_kind.h"
#include "tervane/geometry/solids/transition.h"

namespace tervane {

extern const SolidKind kTransitionKind;

/// The wall is a flat triangle on each side of the rectangle, and at each corner a fan to a quarter of the
/// circle.
struct Transition {
  static constexpr int kNodeCount = 6;
  static constexpr int kSides = 4;

  Vec3 roundCenter, roundAxis;
  Vec3 rectCenter, rectAxis, up;
  double radius, width, height;
  Linetype linetype;
  uint16_t flags;

  static std::optional<Transition> read(NodeReader& nodes);
  static void scale(std::span<gm_node> run, const SystemChange& change);

  bool has(uint16_t flag) const { return hasFlag(flags, flag); }
  Vec3 across() const { return unitCross(up, rectAxis); }
  /// Top left, top right, bottom right and bottom left, counted round and round; side s starts at corner s.
  Vec3 corner(int number) const;
  /// From the middle of the top side, the same way round, with the first point once more at the end.
  std::vector<Vec3> rim(int segments) const;

  /// Calls `flat(a, b, apex)` for each side of the rectangle and `fan(corner, to, from)` for each rim
  /// segment.
  template <class Flat, class Fan>
  void forEachTriangle(int segments, Flat flat, Fan fan) const {
    const std::vector<Vec3> points = rim(segments);
    const int quarter = segments / kSides;
    for (int side = 0; side < kSides; ++side) {
      flat(corner(side), corner(side + 1), points[side * quarter]);
      for (int i = side * quarter; i < (side + 1) * quarter; ++i)
        fan(corner(side + 1), points[i + 1], points[i]);
    }
  }

  int64_t faceCount(const Fineness& fineness) const { return 9 * fineness.segments; }
  int64_t meshCount(const Fineness& fineness) const { return 2 * fineness.segments + 10; }
  int64_t surfaceCount(const Fineness& fineness) const { return 4 * fineness.segments + 17; }

  void addFaces(const Fineness& fineness, NodeWriter& out) const;
  void addMesh(const Fineness& fineness, NodeWriter& out) const;
  void addSurface(const Fineness& fineness, NodeWriter& out) const;
  void addEdges(EdgeScene& scene) const;
};

}  // namespace tervane

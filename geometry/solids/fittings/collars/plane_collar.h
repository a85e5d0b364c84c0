#pragma once

#include <vector>

#include "geometry/solids/solid_kind.h"

namespace tervane {

extern const SolidKind kPlaneCollarKind;

/// A round spigot on a plane.
struct PlaneCollar {
  static constexpr int kNodeCount = 4;

  Vec3 footCenter, endCenter;
  Vec3 planeNormal;  ///< away from the collar
  Vec3 axis;         ///< from the free end to the plane
  double radius, flare;
  Linetype linetype;
  uint16_t flags;

  static std::optional<PlaneCollar> read(NodeReader& nodes);
  static void scale(std::span<gm_node> run, const SystemChange& change);

  bool has(uint16_t flag) const { return hasFlag(flags, flag); }

  /// Where the line through `point` along the axis meets the plane; the point itself if it never does.
  Vec3 footOf(Vec3 point) const;

  struct Rings {
    std::vector<Vec3> end, junction;
  };
  Rings rings(const Fineness& fineness) const;

  int64_t faceCount(const Fineness& fineness) const { return 4 * fineness.segments; }
  int64_t meshCount(const Fineness& fineness) const { return 4 * fineness.segments + 1; }
  int64_t surfaceCount(const Fineness& fineness) const { return 4 * fineness.segments + 1; }

  void addFaces(const Fineness& fineness, NodeWriter& out) const;
  void addMesh(const Fineness& fineness, NodeWriter& out) const;
  void addSurface(const Fineness& fineness, NodeWriter& out) const;
  /// False for a collar that leans too far to be drawn.
  bool addEdges(EdgeScene& scene) const;
};

}  // namespace tervane

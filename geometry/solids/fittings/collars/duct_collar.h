#pragma once

#include <vector>

#include "geometry/solids/solid_kind.h"

namespace tervane {

extern const SolidKind kDuctCollarKind;

/// A branch spigot on a round main duct.
struct DuctCollar {
  static constexpr int kNodeCount = 5;

  Vec3 mainPoint, mainAxis;
  Vec3 endCenter;
  Vec3 axis;  ///< from the main duct to the free end
  double mainRadius, radius;
  double cornerLength;
  Linetype linetype;
  uint16_t flags;

  static std::optional<DuctCollar> read(NodeReader& nodes);
  static void scale(std::span<gm_node> run, const SystemChange& change);

  bool has(uint16_t flag) const { return hasFlag(flags, flag); }

  /// Where the line through `point` along the axis meets the main duct, or comes nearest to it.
  Vec3 footOf(Vec3 point) const;
  std::vector<Vec3> feetOf(std::vector<Vec3> points) const;

  int64_t faceCount(const Fineness& fineness) const { return 4 * fineness.segments; }
  int64_t meshCount(const Fineness& fineness) const { return 2 * fineness.segments + 2; }
  int64_t surfaceCount(const Fineness& fineness) const { return 4 * fineness.segments + 1; }

  void addFaces(const Fineness& fineness, NodeWriter& out) const;
  void addMesh(const Fineness& fineness, NodeWriter& out) const;
  void addSurface(const Fineness& fineness, NodeWriter& out) const;
  void addEdges(EdgeScene& scene) const;

 private:
  std::vector<Vec3> endRing(const Fineness& fineness) const;
};

}  // namespace tervane

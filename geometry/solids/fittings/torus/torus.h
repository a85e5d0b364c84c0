#pragma once

#include "geometry/solids/solid_kind.h"
#include "tervane/geometry/solids/torus.h"

namespace tervane {

extern const SolidKind kTorusKind;

struct Torus {
  static constexpr int kNodeCount = 3;

  Vec3 center, normal;
  double ringRadius, tubeRadius;
  Linetype linetype;
  uint16_t flags;

  static std::optional<Torus> read(NodeReader& nodes);
  static void scale(std::span<gm_node> run, const SystemChange& change);

  int64_t faceCount(const Fineness& fineness) const;
  int64_t meshCount(const Fineness& fineness) const;
  int64_t surfaceCount(const Fineness& fineness) const;

  void addFaces(const Fineness& fineness, NodeWriter& out) const;
  void addMesh(const Fineness& fineness, NodeWriter& out) const;
  void addSurface(const Fineness& fineness, NodeWriter& out) const;
  void addEdges(EdgeScene& scene) const;

  /// The facets of its face model that face the viewer: they hide what the torus hides, everything within
  /// its tube included.
  void addNearFacets(ShadowWriter& shadow, Vec3 view, int segments) const;
};

}  // namespace tervane

/*
 * Holds a round reduction decoded from its nodes, with the generators that write it out in other
 * forms and the number of entries each form takes.
 */
#pragma once

#include <vector>

#include "geometry/solids/solid_kind.h"
#include "tervane/geometry/solids/round_reduction.h"

namespace tervane {

extern const SolidKind kRoundReductionKind;

struct ReductionEnd {
  Vec3 center;
  Vec3 normal;  ///< from the start's side towards the end's
  double radius;
  bool drawn, joined;
};

struct RoundReduction {
  // read(), scale() and gm_creduction() depend on the same five nodes in the same order.
  static constexpr int kNodeCount = 5;

  ReductionEnd start, end;
  Vec3 axis;
  Linetype linetype;
  uint16_t flags;

  static std::optional<RoundReduction> read(NodeReader& nodes);
  static void scale(std::span<gm_node> run, const SystemChange& change);

  int64_t faceCount(const Fineness& fineness) const { return 4 * fineness.segments; }
  int64_t meshCount(const Fineness& fineness) const { return 2 * fineness.segments + 2; }
  // One header, then a normal and a point for each corner of both rims: 33 for 8 segments.
  // addSurface() derives its header's count from this.
  int64_t surfaceCount(const Fineness& fineness) const { return 4 * fineness.segments + 1; }

  void addFaces(const Fineness& fineness, NodeWriter& out) const;
  void addMesh(const Fineness& fineness, NodeWriter& out) const;
  void addSurface(const Fineness& fineness, NodeWriter& out) const;
  void addEdges(EdgeScene& scene) const;

  /// The end circles as polygons whose corners face each other.
  struct Rims {
    std::vector<Vec3> start, end;
  };
  // The start direction is projected into the end's plane, so slanted ends still pair up.
  Rims rimsFrom(Vec3 startDirection, int segments) const;
  Rims wallRims(int segments) const;
};

}  // namespace tervane

#pragma once

#include "geometry/solids/solid_kind.h"
#include "tervane/geometry/solids/elbow.h"

namespace tervane {

extern const SolidKind kElbowKind;

/// The arc of an elbow's centre line, counter-clockwise about `normal`.
struct Bend {
  Vec3 center, normal, start, end;
  double radius, sweep;
};

struct Elbow {
  static constexpr int kNodeCount = 4;

  Vec3 corner;
  Vec3 leg1, leg2;  ///< unit, away from the corner
  double diameter, tangentLength;
  Linetype linetype;
  uint16_t flags;

  static std::optional<Elbow> read(NodeReader& nodes);
  static void scale(std::span<gm_node> run, const SystemChange& change);

  /// gm_elbow.
  bool write(NodeWriter& out) const;

  /// Empty for an elbow too sharp, too straight or too small to be represented.
  std::optional<Bend> bend() const;

  int64_t faceCount(const Fineness& fineness) const;
  int64_t meshCount(const Fineness& fineness) const;
  int64_t surfaceCount(const Fineness& fineness) const;

  void addFaces(const Fineness& fineness, NodeWriter& out) const;
  bool addMesh(const Fineness& fineness, NodeWriter& out) const;
  bool addSurface(const Fineness& fineness, NodeWriter& out) const;
  bool addEdges(EdgeScene& scene) const;
};

}  // namespace tervane

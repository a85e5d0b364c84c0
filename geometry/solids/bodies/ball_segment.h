#pragma once

#include <vector>

#include "geometry/solids/solid_kind.h"

namespace tervane {

extern const SolidKind kBallSegmentKind;

/// A circle about the axis of a ball segment.
struct Latitude {
  Vec3 center;
  double radius;
};

/// A cap of at most a hemisphere as written; scaling may make it more.
struct BallSegment {
  static constexpr int kNodeCount = 4;

  Latitude base;
  std::optional<Latitude> cut;
  Vec3 axis;       ///< from the base to the top
  Vec3 ringStart;  ///< across the axis
  Vec3 sphereCenter;
  double sphereRadius;
  Linetype baseLinetype, outlineLinetype, cutLinetype;
  uint16_t flags;

  static std::optional<BallSegment> read(NodeReader& nodes);
  static void scale(std::span<gm_node> run, const SystemChange& change);

  int64_t faceCount(const Fineness& fineness) const;
  int64_t meshCount(const Fineness& fineness) const;
  int64_t surfaceCount(const Fineness& fineness) const;

  void addFaces(const Fineness& fineness, NodeWriter& out) const;
  void addMesh(const Fineness& fineness, NodeWriter& out) const;
  void addSurface(const Fineness& fineness, NodeWriter& out) const;
  bool addEdges(EdgeScene& scene) const;

  /// gm_ballsegment_faceted_shadow.
  void addFacetedShadow(int segments, ShadowWriter& shadow) const;

  /// gm_ballsegment_rings: at least two, from the base upwards. Without a cut the last is a point.
  std::vector<Latitude> latitudes(int meridianSegments) const;
  int meridianSegments(const Fineness& fineness) const;
  /// Where each ring starts, across the axis.
  Vec3 ringDirection() const;

 private:
  /// Rows of `segments` points, from the top down.
  std::vector<Vec3> grid(int meridianSegments, int segments) const;
};

}  // namespace tervane

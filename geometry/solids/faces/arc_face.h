#pragma once

#include <vector>

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/solids/solid_kind.h"

namespace tervane {

extern const SolidKind kArcFaceKind;

/// A band of a cylinder's wall. Its upper rim lies on the side of the arc's normal.
struct ArcFace {
  static constexpr int kNodeCount = 5;

  CircularArc arc;  ///< midway between the rims
  double width;
  Linetype upperLinetype, lowerLinetype, endLinetype, startLinetype, outlineLinetype;

  /// Equally many points, at least two.
  struct Rims {
    std::vector<Vec3> lower, upper;
  };

  static std::optional<ArcFace> read(NodeReader& nodes);
  static void scale(std::span<gm_node> run, const SystemChange& change);

  CircularArc lowerRim() const { return rimAt(-width / 2); }
  CircularArc upperRim() const { return rimAt(width / 2); }
  Rims rims(double angleStep) const;

  int64_t faceCount(const Fineness& fineness) const;
  int64_t meshCount(const Fineness& fineness) const { return 2 * fineness.segments + 2; }
  int64_t surfaceCount(const Fineness& fineness) const { return 4 * fineness.segments + 1; }

  void addFaces(const Fineness& fineness, NodeWriter& out) const;
  void addMesh(const Fineness& fineness, NodeWriter& out) const;
  void addSurface(const Fineness& fineness, NodeWriter& out) const;
  void addEdges(EdgeScene& scene) const;

 private:
  CircularArc rimAt(double height) const;
};

}  // namespace tervane

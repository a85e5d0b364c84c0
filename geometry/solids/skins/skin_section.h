#pragma once

// One curve of a skin. The contracts are those of the gm_skin_section_ functions.

#include <vector>

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/frame.h"
#include "geometry/core/nodes/node_reader.h"
#include "tervane/geometry/solids/skin_objects.h"

namespace tervane {

/// Where reading leaves a skin or a section that the end of the model cuts short.
enum class CutShort {
  kStops,       ///< past the header, or on the model's last node, as the gm_skin_ functions leave it
  kPassesOver,  ///< past the end, so that a walk over the model takes nothing of it for a run of its own
};

struct SkinSection {
  bool isArc = false;
  bool closed = false;
  bool curved = false;
  Linetype linetype = 0;
  int32_t countedPoints = 0;  ///< what the estimates allow for a polyline or a curve
  EllipticArc arc{kOrigin, kAxisZ, kOrigin, 0,
                  0};  ///< only the centre and the normal count unless it is an arc
  std::vector<Vec3> points;
  std::vector<uint8_t> pointFlags;

  static std::optional<SkinSection> read(NodeReader& nodes, double step,
                                         CutShort cutShort = CutShort::kStops);

  int32_t size() const { return static_cast<int32_t>(points.size()); }
  double sweep() const;
  /// gm_skin_section_point_count.
  int32_t likelySize(int segments) const { return isArc ? segments + 1 : countedPoints; }

  void add(Vec3 point, uint8_t flag);
  void setArcPoints(std::vector<Vec3> onArc);

  bool resample(int32_t count, double step);
  bool densify(int32_t count);
  bool matchTo(const SkinSection& finer);
  void fitPlane();
  void moveInto(const Frame& frame);

  /// Of an arc, at a point on it.
  Vec3 tangentAt(Vec3 point) const;
  /// One for each point. Needs two points.
  std::vector<Vec3> directions() const;
  /// The point from which the flat face of this section is fanned.
  Vec3 fanApex() const { return closed ? arc.center : midpoint(points.front(), points.back()); }
  /// The points without the repeated one that closes the section.
  std::span<const Vec3> corners() const { return std::span(points).first(points.size() - (closed ? 1 : 0)); }
};

}  // namespace tervane

#pragma once

// The flat convex face, which the faces with arcs and the straight skins come down to.

#include <vector>

#include "geometry/core/nodes/writers/faces.h"
#include "geometry/solids/solid_kind.h"

namespace tervane {

constexpr bool isDrawn(Linetype linetype) { return linetype != GM_LINETYPE_UNDRAWN; }

void addDrawnLine(NodeWriter& out, Linetype linetype, Vec3 from, Vec3 to);

/// The line types of the edges that cross a strip or a fan, one at each of its points.
struct CrossLinetypes {
  Linetype first, inner, last;

  constexpr Linetype at(size_t point, size_t count) const {
    return point == 0 ? first : point + 1 == count ? last : inner;
  }
};

/// The triangles from `apex` to each step of an open rim.
void addOpenFan(NodeWriter& out, Vec3 apex, std::span<const Vec3> rim, Linetype rimLinetype,
                CrossLinetypes spokes);

/// gm_pface_normal.
std::optional<Vec3> clockwiseNormal(std::span<const Vec3> corners);

Vec3 meanOf(std::span<const Vec3> points);

/// Moves past the nodes up to and including the next of `endKind`, or else to the end of the model.
Nodes takeFaceRun(NodeReader& nodes, uint16_t endKind);

class PolygonFace {
 public:
  static constexpr size_t kLeastCorners = 3;
  enum class Pieces { kQuads, kTriangles };

  PolygonFace() = default;
  explicit PolygonFace(Nodes run);
  static std::optional<PolygonFace> read(NodeReader& nodes);

  void addCorner(Vec3 point, Linetype linetype);
  std::span<const Vec3> points() const { return points_; }
  size_t size() const { return points_.size(); }

  /// As one run, whatever the number of corners.
  void addWhole(NodeWriter& out) const;

  // These need kLeastCorners. Those with a result give false for a face that they cannot represent.
  void addFaces(const Fineness&, NodeWriter& out) const;
  bool addMesh(const Fineness&, NodeWriter& out) const;
  bool addSurface(const Fineness&, NodeWriter& out) const;
  bool addEdges(EdgeScene& scene) const;
  bool addShadow(ShadowWriter& shadow, Pieces pieces) const;
  void addNearEdges(NodeWriter& out, Vec3 view) const;

  int64_t faceCount(const Fineness&) const;
  int64_t meshCount(const Fineness&) const { return meshCountOf(std::ssize(points_)); }
  int64_t surfaceCount(const Fineness&) const { return surfaceCountOf(std::ssize(points_)); }
  static constexpr int64_t meshCountOf(int64_t corners) { return corners <= 4 ? 4 : 2 * corners - 2; }
  static constexpr int64_t surfaceCountOf(int64_t corners) { return corners + 2; }

 private:
  void addFanMesh(NodeWriter& out, Linetype linetype) const;
  void addOutline(NodeWriter& out) const;

  std::vector<Vec3> points_;
  std::vector<Linetype> linetypes_;
};

extern const SolidKind kPolygonFaceKind;
extern const SolidKind kPolyarcFaceKind;

}  // namespace tervane

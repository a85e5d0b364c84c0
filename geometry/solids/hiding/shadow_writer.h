#pragma once

#include <initializer_list>
#include <vector>

#include "geometry/core/math/frame.h"
#include "geometry/core/nodes/node_writer.h"
#include "tervane/geometry/shadows.h"

namespace tervane {

/// Writes shadow records for one view direction. Every edge generator writes its shadow through this.
class ShadowWriter {
 public:
  ShadowWriter(NodeWriter& out, Vec3 view) : out_(out), view_(view) {}

  /// Whether anybody wants the shadow.
  explicit operator bool() const { return static_cast<bool>(out_); }
  NodeWriter& nodes() { return out_; }

  /// gm_shadow_header, whose normal is stored as given, and the outline points that follow it.
  void header(Vec3 point, Vec3 normal, uint16_t flags = 0);
  void point(Vec3 corner) { out_.add(GMNODE_SHADOW_POINT, 0, corner); }
  void points(std::span<const Vec3> corners);
  void points(std::initializer_list<Vec3> corners) { points(std::span(corners.begin(), corners.size())); }

  // Whole records, their normals turned towards the viewer.

  /// gm_shadow_face_3_4.
  void face(Vec3 p0, Vec3 p1, Vec3 p2, std::optional<Vec3> p3 = std::nullopt);
  void polygon(std::span<const Vec3> corners, Vec3 normal, uint16_t flags = 0);
  /// A given normal is stored as it is.
  void band(std::span<const Vec3> a, std::span<const Vec3> b, std::optional<Vec3> normal = std::nullopt);
  void arcFace(Vec3 center, Vec3 normal, Vec3 start, Vec3 end, double angleStep, uint16_t flags = 0);
  /// gm_shadow_circle_face; with a start direction, the polygon's first corner lies that way.
  void disc(Vec3 center, Vec3 normal, double radius, int segments, uint16_t flags = 0,
            std::optional<Vec3> start = std::nullopt);
  /// The half of a sphere that faces the viewer, as facets in bands of 2 pi / `segments`, whose rim is the
  /// polygon of the disc facing the viewer. It hides what the sphere hides, everything within the sphere
  /// included.
  void nearHemisphere(Vec3 center, double radius, int segments);

  Vec3 towardViewer(Vec3 normal) const { return dot(normal, view_) > 0 ? -normal : normal; }

 private:
  Vec3 awayFromScene(Vec3 normal) const { return dot(normal, view_) >= 0 ? -normal : normal; }

  NodeWriter& out_;
  Vec3 view_;
  std::vector<Vec3> rim_;  ///< room for the points of one arc's rim
};

/// gm_shadow_append_transformed: copies the records, out of `frame` into the world if there is one.
void appendShadow(NodeWriter& out, Nodes shadow, bool dropMarkers, const std::optional<Frame>& frame);

/// For such an eye world coordinates serve as view coordinates.
constexpr bool looksStraightDown(Vec3 view) { return view.z < -0.9999; }

/// gm_edgepic_hide_init_shadow.
void prepareShadow(std::span<gm_node> shadow, const Eye& eye);

}  // namespace tervane

#pragma once

// Writers of planar faces. The contracts are those of tervane/geometry/face_writers.h.

#include <initializer_list>

#include "geometry/core/nodes/node_writer.h"

namespace tervane {

struct FaceCorner {
  Vec3 point;
  Linetype linetype;  ///< of the edge to the next corner
};

/// gm_pface_3 and gm_pface_4, for any number of corners from three up.
void addFace(NodeWriter& out, std::span<const FaceCorner> corners);
inline void addFace(NodeWriter& out, std::initializer_list<FaceCorner> corners) {
  addFace(out, std::span(corners.begin(), corners.size()));
}

/// gm_pface_ring_polys: the quadrilaterals between two closed rings of equally many points.
void addFaceRing(NodeWriter& out, std::span<const Vec3> ring1, Linetype linetype1,
                 std::span<const Vec3> ring2, Linetype linetype2, Linetype sideLinetype);

struct RimCircle {
  Vec3 center, normal;
  double radius;
  Linetype linetype;
};

/// gm_pface_ring_circles.
void addFaceRing(NodeWriter& out, const RimCircle& first, const RimCircle& second, Linetype sideLinetype,
                 int segments);

/// gm_pface_fan.
void addFaceFan(NodeWriter& out, Vec3 apex, std::span<const Vec3> ring, Linetype linetype);

/// gm_pface_add_normals and gm_pface_count_missing_normals.
void addFaceNormals(gm_model& model);
int32_t countMissingFaceNormals(Nodes nodes);

}  // namespace tervane

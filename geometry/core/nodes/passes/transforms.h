#pragma once

// Whole models moved, mirrored, scaled and re-expressed in place, by the payload roles of the kind table.
// None of it allocates. The contracts are those of tervane/geometry/model_transforms.h.

#include "geometry/core/math/frame.h"
#include "geometry/core/nodes/node.h"

namespace tervane {

/// The way from a coordinate system to the world, or back.
struct SystemChange {
  Frame frame;
  bool toWorld = true;

  constexpr Vec3 point(Vec3 p) const { return toWorld ? frame.toWorld(p) : frame.toLocal(p); }
  constexpr Vec3 vector(Vec3 v) const { return toWorld ? frame.vectorToWorld(v) : frame.vectorToLocal(v); }

  /// What becomes of a radius of 1 about `axis`. A round shape stays round, so it takes the lesser of the
  /// stretches along two directions across the axis.
  double radialScale(Vec3 axis) const;
};

/// gm_vector_mirror and gm_point_mirror, for a unit normal.
constexpr Vec3 mirroredVector(Vec3 v, Vec3 normal) { return v - 2 * dot(v, normal) * normal; }
constexpr Vec3 mirroredPoint(Vec3 p, Vec3 planePoint, Vec3 normal) {
  return p - 2 * dot(p - planePoint, normal) * normal;
}

/// gm_model_move and gm_model_mirror.
void moveNodes(std::span<gm_node> nodes, Vec3 by);
void mirrorNodes(std::span<gm_node> nodes, Vec3 planePoint, Vec3 normal);

/// gm_model_trans_from_cs and gm_model_trans_to_cs: the sizes of solids and faces stay.
void transformNodes(std::span<gm_node> nodes, const SystemChange& change);
inline void transformToWorld(gm_model& model, const Frame& frame) {
  transformNodes(nodesOf(model), {frame, true});
}
inline void transformToLocal(gm_model& model, const Frame& frame) {
  transformNodes(nodesOf(model), {frame, false});
}

/// How one kind of run is transformed as a whole, its sizes included. `apply` gets complete runs only.
struct RunTransform {
  int32_t nodeCount;
  void (*apply)(std::span<gm_node> run, const SystemChange& change);
};

/// The transform of the runs that start with a node of `kind`, if they have one.
using RunTransformLookup = std::optional<RunTransform> (*)(uint16_t kind);

/// gm_model_scale. Only the solids know how their sizes scale, so they supply `solidTransformOf`.
void scaleNodes(std::span<gm_node> nodes, Vec3 factors, RunTransformLookup solidTransformOf);

/// The body of a flat function that transforms the run at `*index` and moves past it. kBadArgument for a null
/// argument or a run that is cut short.
int transformRunAt(gm_model* model, int* index, const gm_cs cs, bool fromCs, RunTransform transform);

}  // namespace tervane

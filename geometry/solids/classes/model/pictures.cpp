// CGmModel: representations, and what is asked of them.

#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/node.h"
#include "geometry/core/status.h"
#include "tervane/geometry/collision.h"
#include "tervane/geometry/edge_pictures.h"
#include "tervane/geometry/eye.h"
#include "tervane/geometry/hatching.h"
#include "tervane/geometry/representations.h"
#include "tervane/geometry/snapping.h"

using namespace tervane;

namespace {

/// Replaces `model` by what `build(source, output)` makes of it, unless that fails.
template <class Build>
bool rebuild(gm_model& model, Build build) {
  // The result grows in a model of its own because the source is still being read. On failure it
  // is dropped and the model keeps its old nodes.
  OwnedModel built;
  if (build(&model, &built) != kSuccess) return false;
  built.moveTo(model);
  return true;
}

// Adapts the C functions that share this signature, so the generators below need only name theirs.
bool rebuild(gm_model& model, int (*build)(const gm_model*, gm_model*, uint32_t), int options) {
  return rebuild(model, [&](const gm_model* source, gm_model* out) { return build(source, out, options); });
}

/// Of equally near candidates the snapping functions take the one farther along their direction.
CGmVector towardsEye(const CGmVector& viewDir) { return toVector(-toVec3(viewDir)); }

}  // namespace

// This and the other generators overwrite the model they are called on, so copy it first if the
// original nodes are needed again.
bool CGmModel::generateFaceModel(int options) { return rebuild(model_, gm_model_create_facemodel, options); }
bool CGmModel::generateMeshModel(int options) { return rebuild(model_, gm_model_create_meshmodel, options); }
bool CGmModel::generateSurfaceModel(int options) {
  return rebuild(model_, gm_model_create_surfacemodel, options);
}
bool CGmModel::generateDxfModel(int options) { return rebuild(model_, gm_model_create_dxfmodel, options); }

bool CGmModel::generateEdgePic(const CGmEye& eye, int options, bool selfHided, short hidden) {
  return rebuild(model_, [&](const gm_model* source, gm_model* edges) {
    // hidden matters only in the self-hiding case; otherwise it is ignored.
    return selfHided ? gm_model_create_selfhided_edgepic(source, eye, edges, options, hidden)
                     : gm_model_create_edgepic(source, eye, edges, options);
  });
}

bool CGmModel::generateEdgePicAndShadow(const CGmEye& eye, CGmModel& shadow, int options, bool selfHided,
                                        short hidden) {
  // rebuild looks after a single output, so the shadow records are collected beside it and handed
  // over afterwards.
  OwnedModel records;
  const bool built = rebuild(model_, [&](const gm_model* source, gm_model* edges) {
    return selfHided
               ? gm_model_create_selfhided_edgepic_and_shadow(source, eye, edges, &records, options, hidden)
               : gm_model_create_edgepic_and_shadow(source, eye, edges, &records, options);
  });
  // When shadow is this same model, the edge picture wins and the records are dropped. Otherwise
  // shadow is replaced whatever the build returned, so check the result before using it.
  if (&shadow != this) records.moveTo(shadow.model_);
  return built;
}

// The model turns into its own shadow; use generateEdgePicAndShadow where the edges are wanted
// too.
bool CGmModel::generateShadow(const CGmEye& eye, int options) {
  return rebuild(model_, [&](const gm_model* source, gm_model* shadow) {
    return gm_model_create_shadow(source, eye, shadow, options);
  });
}

// Unlike the generators, the edge picture functions from here on work directly on model_, without
// a temporary to fall back on.
bool CGmModel::edgePicToPlanPic() { return gm_edgepic_to_planpic(&model_) == kSuccess; }
bool CGmModel::edgePicToPolyPic(double angleStep) {
  // Callers give the step in radians while the C function takes degrees: pi / 18 becomes 10.
  return gm_edgepic_to_polypic(&model_, angleStep * kExactDegreesPerRadian) == kSuccess;
}
void CGmModel::orderByHiddens() { gm_edgepic_order_by_hidden(&model_); }
void CGmModel::removeLinesOfType(short gmLinetype) { gm_edgepic_remove_lines(&model_, gmLinetype); }

bool CGmModel::getNearestEndPoint(const CGmPoint& pick, const CGmVector& viewDir, CGmPoint& out) const {
  // The direction is reversed so that, of equally near end points, the one closer to the viewer is
  // taken. Null leaves out an output that is not wanted.
  return gm_edgepic_nearest_endpoint(&model_, pick, towardsEye(viewDir), out, nullptr) == kSuccess;
}
bool CGmModel::getNearestCenterPoint(const CGmPoint& pick, const CGmVector& viewDir, CGmPoint& out) const {
  return gm_edgepic_nearest_centerpoint(&model_, pick, towardsEye(viewDir), out) == kSuccess;
}
bool CGmModel::getNearestQuadrantPoint(const CGmPoint& pick, const CGmVector& viewDir, const CGmVector& axis1,
                                       const CGmVector& axis2, CGmPoint& out) const {
  return gm_edgepic_nearest_quadrantpoint(&model_, pick, towardsEye(viewDir), axis1, axis2, out) == kSuccess;
}
bool CGmModel::getNearestEdgePoint(const CGmPoint& pick, CGmPoint& out) const {
  // Null in place of a direction means that no viewing direction is given; the overload below
  // passes one.
  return gm_edgepic_nearest_point(&model_, pick, nullptr, out, nullptr) == kSuccess;
}
bool CGmModel::getNearestEdgePoint(const CGmPoint& pick, const CGmVector& viewDir, CGmPoint& out) const {
  return gm_edgepic_nearest_point(&model_, pick, towardsEye(viewDir), out, nullptr) == kSuccess;
}
bool CGmModel::getNearestEdgePointAndDir(const CGmPoint& pick, CGmPoint& out, CGmVector& dir) const {
  // Asks the same function as getNearestEdgePoint, but also takes the direction it can report.
  return gm_edgepic_nearest_point(&model_, pick, nullptr, out, dir) == kSuccess;
}
bool CGmModel::getNearestEdgePointAndDir(const CGmPoint& pick, const CGmVector& viewDir, CGmPoint& out,
                                         CGmVector& dir) const {
  return gm_edgepic_nearest_point(&model_, pick, towardsEye(viewDir), out, dir) == kSuccess;
}
bool CGmModel::getNearestEdgeIntersection(const CGmPoint& p1, const CGmPoint& p2, const CGmVector& viewDir,
                                          CGmPoint& out) const {
  // viewDir goes in as given here, not reversed as for the nearest point searches.
  return gm_edgepic_nearest_intersection_xy(&model_, p1, p2, viewDir, out) == kSuccess;
}

bool CGmModel::hatchFaces(const CGmVector& dir, double spacing, short faceLinetype, short hatchLinetype,
                          short outlineLinetype) {
  // Hatches in place: the three linetypes go on in the order faces, hatch lines, outlines.
  return gm_model_hatch_faces(&model_, dir, spacing, faceLinetype, hatchLinetype, outlineLinetype) ==
         kSuccess;
}

int CGmModel::collisionCmp(const CGmModel& other, CGmModel& result, CGmPoint& where) const {
  // The C function's own code is returned, not a bool, so it cannot be tested like the results of
  // the other methods.
  return gm_model_collision_cmp(&model_, other, result, where);
}
int CGmModel::faceModelCollisionCmp(const CGmModel& other, CGmModel& result, CGmPoint& where) const {
  return gm_facemodel_collision_cmp(&model_, other, result, where);
}

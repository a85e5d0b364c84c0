// CGmModel: copies, single nodes, transforms and measures.

#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/passes/queries.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/core/status.h"
#include "tervane/geometry/model_queries.h"
#include "tervane/geometry/model_transforms.h"
#include "tervane/geometry/node.h"
#include "tervane/geometry/representations.h"

using namespace tervane;

namespace {

constexpr double kLeastFittedExtent = 0.0001;

// Measures the faces made from the model instead of its own nodes, in a temporary that is dropped
// afterwards.
std::optional<ModelBounds> boundsOfFaces(const gm_model& model) {
  OwnedModel faces;
  gm_model_create_facemodel(&model, &faces, 0);
  return boundsOfNodes(nodesOf(faces));
}

bool hasAreaXy(Vec3 extent) { return extent.x >= kLeastFittedExtent && extent.y >= kLeastFittedExtent; }

}  // namespace

bool CGmModel::copyModeldataFrom(const CGmModel& other) { return other.copyModeldataTo(&model_); }

bool CGmModel::copyModeldataTo(gm_model* target) const {
  // Without this test the reset below would empty the very model that is to be copied.
  if (target == &model_) return true;
  gm_model_reset(target);
  return appendModeldataTo(target);
}

// Fits other into the XY rectangle between two connection points of this model, keeping its
// proportions and centring it. The work is done on a copy and appended last, so other stays
// unchanged and the early failures leave this model as it was.
bool CGmModel::appendAndScaleModelDataFrom(const CGmModel& other, short id1, short id2) {
  CGmPoint lowerLeft, upperRight;
  if (!getConnectionPoint(id1, lowerLeft) || !getConnectionPoint(id2, upperRight)) return false;
  const Vec3 room = toVec3(upperRight) - toVec3(lowerLeft);
  // Also demands the right order of the points: an upper right that lies left of or below the
  // lower left gives a negative extent.
  if (!hasAreaXy(room)) return false;

  CGmModel copy = other;
  std::optional<ModelBounds> box = boundsOfFaces(copy.model_);
  if (!box || !hasAreaXy(box->high - box->low)) return false;
  const Vec3 extent = box->high - box->low;
  // The smaller ratio makes both directions fit: room of 10 by 6 for an extent of 5 by 2 gives
  // min(2, 3) = 2, so the result is 10 by 4. Z is left unscaled.
  const double factor = std::min(room.x / extent.x, room.y / extent.y);
  copy.scale(factor, factor, 1);

  // Round shapes stay round, so the box does not simply scale.
  box = boundsOfFaces(copy.model_);
  if (!box) return false;
  // Moves centre onto centre, in Z too, using the box measured after scaling.
  copy.move(toVector(midpoint(toVec3(lowerLeft), toVec3(upperRight)) - midpoint(box->low, box->high)));
  return appendModeldataFrom(copy);
}

int CGmModel::nmbOfNodes() const { return model_.count; }
bool CGmModel::isEmpty() const { return model_.count < 1; }

bool CGmModel::getNodeAt(int index, CGmNode& node) const {
  return gm_model_get_node(&model_, index, node) == kSuccess;
}
bool CGmModel::getLastNode(CGmNode& node) const { return getNodeAt(model_.count - 1, node); }

bool CGmModel::appendNode(const CGmNode& node) { return gm_model_append_node(&model_, node) == kSuccess; }

bool CGmModel::appendNode(short kind, short gmLinetype, const unsigned char* data, int n) {
  // Refuses data longer than a node's payload before anything is put into the node.
  if (n > static_cast<int>(kPayloadSize)) return false;
  CGmNode node;
  node.set(kind, gmLinetype, data, n);
  return appendNode(node);
}

bool CGmModel::insertNodeAt(int index, const CGmNode& node) {
  return gm_model_insert_node(&model_, index, node) == kSuccess;
}
bool CGmModel::deleteNodeAt(int index) { return gm_model_delete_node(&model_, index) == kSuccess; }
bool CGmModel::updateNodeAt(int index, const CGmNode& node) {
  return gm_model_update_node(&model_, index, node) == kSuccess;
}
bool CGmModel::updateLastNode(const CGmNode& node) { return updateNodeAt(model_.count - 1, node); }

void CGmModel::changeLinetypes(short from, short to) { gm_model_change_linetype(&model_, from, to); }
void CGmModel::optimizeOrder() { gm_model_optimize_order(&model_); }

bool CGmModel::move(const CGmVector& v) { return gm_model_move(&model_, v.x, v.y, v.z) == kSuccess; }
bool CGmModel::scale(double sx, double sy, double sz) {
  return gm_model_scale(&model_, sx, sy, sz) == kSuccess;
}
bool CGmModel::mirror(const CGmPoint& p, const CGmVector& normal) {
  return gm_model_mirror(&model_, p, normal) == kSuccess;
}
bool CGmModel::transTo(const CGmCoordSystem& cs) {
  transformToLocal(model_, toFrame(cs));
  return true;
}

bool CGmModel::getBoundingBox(CGmPoint& min, CGmPoint& max, bool viaFaceModel) const {
  const std::optional<ModelBounds> box =
      viaFaceModel ? boundsOfFaces(model_) : boundsOfNodes(nodesOf(model_));
  // Without a box both corners become the origin; only the return value tells this from a real box
  // there.
  min = toPoint(box ? box->low : kOrigin);
  max = toPoint(box ? box->high : kOrigin);
  return box.has_value();
}

bool CGmModel::getFacePoints(CGmPointArray& points, bool viaMeshModel) const {
  points.reset();
  OwnedModel meshes;
  // The mesh model is built only when asked for, and an empty model fails before that.
  if (isEmpty() || (viaMeshModel && gm_model_create_meshmodel(&model_, &meshes, 0) != kSuccess)) return false;
  // This is a view, not a copy, so meshes has to stay alive until the corners have been read.
  const Nodes nodes = viaMeshModel ? Nodes(nodesOf(meshes)) : nodesOf(model_);
  // Exceptions thrown while collecting the corners become a status, and a failed append is
  // reported the same way as lack of memory.
  return guardedStatus([&] {
           return appendPoints(points, distinctCorners(nodes)) ? kSuccess : kOutOfMemory;
         }) == kSuccess;
}

/*
 * Wraps a gm_model as a C++ value: nodes are appended through the flat gm_model functions, whose
 * status becomes a bool, and the destructor resets the model. Copying is built on appending, so
 * assignment has to empty the target first. The polyface methods differ only in the node kind they
 * hand to appendNode(), and leave the order of the corners to the caller.
 */
#include "tervane/geometry/model.h"

#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/core/status.h"

using namespace tervane;

CGmModel::CGmModel() = default;
CGmModel::CGmModel(const CGmModel& other) { appendModeldataFrom(other); }
CGmModel::~CGmModel() { reset(); }

CGmModel& CGmModel::operator=(const CGmModel& other) {
  // Without this test a self-assignment would reset the very nodes it is about to append.
  if (this == &other) return *this;
  reset();
  appendModeldataFrom(other);
  return *this;
}

void CGmModel::reset() { gm_model_reset(&model_); }

bool CGmModel::appendModeldataFrom(const CGmModel& other) { return other.appendModeldataTo(&model_); }
bool CGmModel::appendModeldataTo(gm_model* target) const {
  return gm_model_append_model(target, &model_) == kSuccess;
}

bool CGmModel::appendNode(short kind, short gmLinetype, const CGmPoint& point) {
  return gm_model_append_point(&model_, kind, gmLinetype, point) == kSuccess;
}
bool CGmModel::appendNode(short kind, short gmLinetype, const CGmVector& vector) {
  return gm_model_append_point(&model_, kind, gmLinetype, vector) == kSuccess;
}

bool CGmModel::transFrom(const CGmCoordSystem& cs) {
  // Works on the held nodes in place, so a second call applies the frame a second time.
  transformToWorld(model_, toFrame(cs));
  return true;
}

bool CGmModel::addPolyFaceStartPoint(const CGmPoint& corner, short gmLinetype) {
  return appendNode(GMNODE_PFACE_STARTPOINT, gmLinetype, corner);
}
bool CGmModel::addPolyFaceMidPoint(const CGmPoint& corner, short gmLinetype) {
  return appendNode(GMNODE_PFACE_MIDPOINT, gmLinetype, corner);
}
bool CGmModel::addPolyFaceEndPoint(const CGmPoint& corner, short gmLinetype) {
  return appendNode(GMNODE_PFACE_ENDPOINT, gmLinetype, corner);
}

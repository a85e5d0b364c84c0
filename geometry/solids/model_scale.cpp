/*
 * Scales a model's nodes in place by a factor per axis, using the scale entry of the solid kind
 * that a first node identifies, if it has one.
 */
#include "geometry/solids/solid_kind.h"
#include "tervane/geometry/model_transforms.h"

using namespace tervane;

int gm_model_scale(gm_model* model, double sx, double sy, double sz) {
  if (model == nullptr) return kBadArgument;
  scaleNodes(nodesOf(*model), {sx, sy, sz}, [](uint16_t firstNode) {
    const SolidKind* kind = findSolidKind(firstNode);
    return kind != nullptr ? kind->scale : std::nullopt;
  });
  return kSuccess;
}

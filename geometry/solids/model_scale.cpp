// Scaling is the one transform that needs each solid's own care, so it joins the core's walk here.

#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/core/status.h"
#include "tervane/geometry/model_transforms.h"

namespace tervane {
namespace {

struct SizedRun {
  uint16_t firstKind, lastKind;
};

constexpr SizedRun kSizedRuns[] = {
    {GMNODE_CFACE_CENTER, GMNODE_CFACE_RADIUS},
    {GMNODE_SECTORFACE_CENTER, GMNODE_SECTORFACE_ENDPOINT},
    {GMNODE_SEGFACE_CENTER, GMNODE_SEGFACE_ENDPOINT},
    {GMNODE_ARCFACE_CENTER, GMNODE_ARCFACE_DIM},
    {GMNODE_RINGSECFACE_CENTER, GMNODE_RINGSECFACE_THICKNESS},
    {GMNODE_BOX_CENTER, GMNODE_BOX_LWH},
    {GMNODE_CREDUCTION_P1, GMNODE_CREDUCTION_DIAMETERS},
    {GMNODE_CDUCT_P, GMNODE_CDUCT_DL},
    {GMNODE_CC_COLLAR_MAIN_P, GMNODE_CC_COLLAR_DIAMETERS},
    {GMNODE_ELBOW_PINT, GMNODE_ELBOW_DIM},
    {GMNODE_RCREDUCTION_PC, GMNODE_RCREDUCTION_DIMS},
    {GMNODE_CP_COLLAR_PLANE_P, GMNODE_CP_COLLAR_DIMS},
    {GMNODE_BALLSEG_P, GMNODE_BALLSEG_DIM},
    {GMNODE_BALL_P, GMNODE_BALL_DIM},
    {GMNODE_TORUS_P, GMNODE_TORUS_DIM},
    {GMNODE_NUT_P, GMNODE_NUT_DIM},
};

// Each run goes node by node, which leaves its sizes as they are.
std::optional<RunTransform> solidTransformOf(uint16_t kind) {
  const SizedRun* run = std::ranges::find(kSizedRuns, kind, &SizedRun::firstKind);
  if (run == std::end(kSizedRuns)) return std::nullopt;
  return RunTransform{run->lastKind - run->firstKind + 1, transformNodes};
}

}  // namespace
}  // namespace tervane

using namespace tervane;

int gm_model_scale(gm_model* model, double sx, double sy, double sz) {
  if (model == nullptr) return kBadArgument;
  scaleNodes(nodesOf(*model), {sx, sy, sz}, solidTransformOf);
  return kSuccess;
}

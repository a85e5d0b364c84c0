/*
 * Puts hidden-line removal behind C functions. A caller opens a run on an edge picture, passes it
 * one shadow after another, and ends it by asking for the result, which also frees the run. Runs
 * opened without options take the shared defaults, which the last functions read and change.
 * Self-hiding needs no handle and does its work in one call.
 */
#include <memory>

#include "geometry/core/module.h"
#include "geometry/solids/hiding/hide_run.h"
#include "geometry/solids/hiding/self_hiding.h"
#include "geometry/solids/solid_kind.h"

using namespace tervane;

struct gm_edgepic_hide_state : HideRun {
  using HideRun::HideRun;
};

gm_edgepic_hide_state* gm_edgepic_hide_init(const gm_model* edges, const gm_eyeinfo* eye,
                                            const gm_edgepic_hide_options* options) {
  if (edges == nullptr || eye == nullptr) return nullptr;
  const HideRules rules{options != nullptr ? *options : defaultHideOptions()};
  std::unique_ptr<gm_edgepic_hide_state> state;
  // The run is owned outside the lambda, so one that is not open, as for a picture without edges,
  // is freed on return and the caller gets null.
  const int status = guardedStatus([&] {
    state = std::make_unique<gm_edgepic_hide_state>(nodesOf(*edges), Eye::from(*eye), rules);
    return state->isOpen() ? kSuccess : kBadArgument;
  });
  return status == kSuccess ? state.release() : nullptr;
}

// A null shadow hides nothing and only asks for the status.
int gm_edgepic_hide_cmp(gm_edgepic_hide_state* state, const gm_model* shadow) {
  if (state == nullptr) return GM_HIDE_FAILED;
  if (shadow != nullptr && !guarded([&] { state->hideBehind(nodesOf(*shadow)); })) {
    reportOutOfMemory();
    // The shadow may have cut some edges before the failure, so the run is closed for good.
    state->fail();
  }
  return state->status();
}

// Takes ownership of `state`: the handle is gone after this call, even if `edges` is null or
// writing fails.
int gm_edgepic_hide_get_result(gm_edgepic_hide_state* state, gm_model* edges) {
  if (state == nullptr) return GM_HIDE_FAILED;
  const std::unique_ptr<gm_edgepic_hide_state> run(state);
  if (edges != nullptr && run->status() > GM_HIDE_NOTHING_HIDDEN) {
    // Built apart and moved over only once complete, so a failure leaves `edges` as it was.
    OwnedModel result;
    if (writeTo(&result, [&](NodeWriter& out) { run->addResult(out); }) != kSuccess) return GM_HIDE_FAILED;
    result.moveTo(*edges);
  }
  return run->resultStatus();
}

void gm_edgepic_hide_set_hidden_linetype(gm_edgepic_hide_state* state, uint16_t linetype) {
  if (state != nullptr) state->setHiddenLinetype(linetype);
}

uint16_t gm_edgepic_hide_get_default_options(gm_edgepic_hide_options* options) {
  if (options != nullptr) *options = defaultHideOptions();
  return hideDefaults().circleSegments;
}

void gm_edgepic_hide_set_default_options(const gm_edgepic_hide_options* options) {
  if (options == nullptr) return;
  HideDefaults& defaults = hideDefaults();
  defaults.hiddenLinetype = options->hiddenLinetype;
  defaults.junctionGap = options->junctionGap;
  defaults.minPieceLength = options->minPieceLength;
  // A refused count keeps the old count and angle step, while the three values above are already
  // stored.
  if (!Fineness::isSegmentCount(options->circleSegments)) return;
  defaults.circleSegments = options->circleSegments;
  // Must follow the count: 72 segments give a step of 5 degrees, in radians.
  defaults.angleStep = kTwoPi / defaults.circleSegments;
}

int gm_edgepic_selfhide_groups(const gm_model* edges, gm_model* shadow, const gm_eyeinfo* eye, gm_model* out,
                               int16_t keptCount, uint16_t hiddenLinetype, uint16_t segments) {
  if (edges == nullptr || shadow == nullptr || eye == nullptr || out == edges || out == shadow)
    return kBadArgument;
  return writeTo(out, [&](NodeWriter& writer) {
    selfHideGroups(nodesOf(*edges), nodesOf(*shadow), Eye::from(*eye), writer, keptCount, hiddenLinetype,
                   segments);
  });
}

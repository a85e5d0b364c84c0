/*
 * Removes hidden lines from an edge picture in steps, holding the run between them as the handle
 * run_. setEdgepicToHide starts a run from the edges, the eye and the options, hideWith compares
 * it with one shadow per call, and getResult ends it and hands over the picture. Eye and options
 * are passed on when the run starts, so they have to be set before that. status_ keeps the outcome
 * of the latest step.
 */
#include "tervane/geometry/hide.h"

#include <utility>

#include "tervane/geometry/model.h"
#include "tervane/geometry/shadows.h"

namespace {

gm_edgepic_hide_options pack(short hiddenLinetype, short circleSegments, double junctionGap,
                             double minPieceLength) {
  return {static_cast<uint16_t>(hiddenLinetype), static_cast<uint16_t>(circleSegments), junctionGap,
          minPieceLength};
}

void unpack(const gm_edgepic_hide_options& options, short& hiddenLinetype, short& circleSegments,
            double& junctionGap, double& minPieceLength) {
  hiddenLinetype = static_cast<short>(options.hiddenLinetype);
  circleSegments = static_cast<short>(options.circleSegments);
  junctionGap = options.junctionGap;
  minPieceLength = options.minPieceLength;
}

}  // namespace

void Gm::getDefaultHideOptions(short& hiddenLinetype, short& circleSegments, double& junctionGap,
                               double& minPieceLength) {
  gm_edgepic_hide_options options;
  gm_edgepic_hide_get_default_options(&options);
  unpack(options, hiddenLinetype, circleSegments, junctionGap, minPieceLength);
}

void Gm::setDefaultHideOptions(short hiddenLinetype, short circleSegments, double junctionGap,
                               double minPieceLength) {
  const gm_edgepic_hide_options options = pack(hiddenLinetype, circleSegments, junctionGap, minPieceLength);
  gm_edgepic_hide_set_default_options(&options);
}

CGmHide::CGmHide() { startAfresh(); }

// Takes nothing from the source: two objects holding one handle would both end the same run, so a
// copy starts with defaults.
CGmHide::CGmHide(const CGmHide&) : CGmHide() {}

CGmHide& CGmHide::operator=(const CGmHide& other) {
  if (this != &other) startAfresh();
  return *this;
}

CGmHide::~CGmHide() { endRun(nullptr); }

void CGmHide::startAfresh() {
  endRun(nullptr);
  status_ = hideFailed;
  eye_.set(CGmVector(0, 0, -1));
  gm_edgepic_hide_get_default_options(&options_);
}

// run_ is cleared before the call goes out, so no later call can end the same run twice.
CGmHide::hideStatus CGmHide::endRun(gm_model* result) {
  return static_cast<hideStatus>(gm_edgepic_hide_get_result(std::exchange(run_, nullptr), result));
}

void CGmHide::setEyeDirection(const CGmVector& direction) { eye_.set(direction); }

CGmVector CGmHide::eyeDirection() const { return eye_.dir(); }

void CGmHide::setOptions(short hiddenLinetype, short circleSegments, double junctionGap,
                         double minPieceLength) {
  options_ = pack(hiddenLinetype, circleSegments, junctionGap, minPieceLength);
}

void CGmHide::getOptions(short& hiddenLinetype, short& circleSegments, double& junctionGap,
                         double& minPieceLength) const {
  unpack(options_, hiddenLinetype, circleSegments, junctionGap, minPieceLength);
}

void CGmHide::changeHiddenLinetype(short gmLinetype) {
  options_.hiddenLinetype = static_cast<uint16_t>(gmLinetype);
  // Both places are updated: options_ for runs to come, the handle for the one in progress.
  gm_edgepic_hide_set_hidden_linetype(run_, options_.hiddenLinetype);
}

bool CGmHide::setEdgepicToHide(const CGmModel& edges) {
  endRun(nullptr);
  gm_edgepic_hide_options options = options_;
  // Only the copy for this run is raised to 0. A stored -1 is 65535 as uint16_t, turns back into
  // -1 in the cast, and getOptions still returns it.
  if (static_cast<short>(options.circleSegments) < 0) options.circleSegments = 0;
  run_ = gm_edgepic_hide_init(edges, eye_, &options);
  status_ = run_ != nullptr ? nothingHidden : hideFailed;
  return run_ != nullptr;
}

void CGmHide::initShadow(CGmModel& shadow) const { gm_edgepic_hide_init_shadow(shadow, eye_); }

CGmHide::hideStatus CGmHide::hideWith(const CGmModel& shadow) {
  // Leaves status_ as it was, so the outcome of a finished run can still be read.
  if (run_ == nullptr) return hideFailed;
  return status_ = static_cast<hideStatus>(gm_edgepic_hide_cmp(run_, shadow));
}

CGmHide::hideStatus CGmHide::getResult(CGmModel& out) {
  out.reset();
  return status_ = endRun(out);
}

CGmHide::hideStatus CGmHide::status() const { return status_; }

#pragma once

#include "tervane/geometry/eye.h"
#include "tervane/geometry/hiding.h"

class CGmModel;

namespace Gm {

/// The options of runs that are given none; see gm_edgepic_hide_options. A segment count other than 16, 24,
/// 32, 48 or 64 leaves the default count as it is.
TERVANE_API void getDefaultHideOptions(short& hiddenLinetype, short& circleSegments, double& junctionGap,
                                       double& minPieceLength);
TERVANE_API void setDefaultHideOptions(short hiddenLinetype, short circleSegments, double junctionGap,
                                       double minPieceLength);

}  // namespace Gm

/// Drives one hidden-line run at a time: setEdgepicToHide(), hideWith() for each shadow, then getResult().
class TERVANE_API CGmHide {
 public:
  enum hideStatus : int32_t {
    hideFailed = GM_HIDE_FAILED,  ///< also without a run
    nothingHidden = GM_HIDE_NOTHING_HIDDEN,
    partlyHidden = GM_HIDE_PARTLY_HIDDEN,
    allHidden = GM_HIDE_ALL_HIDDEN,
  };

  /// Looks down on the plan, with the default options.
  CGmHide();
  /// A run cannot be shared: copying takes nothing over, and gives an object as good as new.
  CGmHide(const CGmHide& other);
  CGmHide& operator=(const CGmHide& other);
  ~CGmHide();

  /// The eye and the options take effect at the next setEdgepicToHide(). A segment count below 3 is stored,
  /// but the run takes the default.
  void setEyeDirection(const CGmVector& direction);
  CGmVector eyeDirection() const;
  void setOptions(short hiddenLinetype, short circleSegments, double junctionGap, double minPieceLength);
  void getOptions(short& hiddenLinetype, short& circleSegments, double& junctionGap,
                  double& minPieceLength) const;
  /// Takes effect at once.
  void changeHiddenLinetype(short gmLinetype);

  /// Ends the current run and starts one on a copy of `edges`. False if there is nothing to hide or memory
  /// ran out.
  bool setEdgepicToHide(const CGmModel& edges);
  /// Prepares a shadow model for this eye; once only.
  void initShadow(CGmModel& shadow) const;
  hideStatus hideWith(const CGmModel& shadow);
  /// Ends the run. `out` gets the picture if anything was hidden, and is left empty otherwise.
  hideStatus getResult(CGmModel& out);

  /// Keeps its last value after getResult().
  hideStatus status() const;

 private:
  void startAfresh();
  hideStatus endRun(gm_model* result);

  gm_edgepic_hide_state* run_ = nullptr;
  CGmEye eye_;
  gm_edgepic_hide_options options_{};
  hideStatus status_ = hideFailed;
};
static_assert(sizeof(CGmHide) == 208);

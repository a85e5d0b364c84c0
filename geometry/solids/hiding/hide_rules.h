#pragma once

#include "geometry/core/nodes/node.h"
#include "tervane/geometry/hiding.h"

namespace tervane {

/// The settings of one hidden-line run.
struct HideRules {
  gm_edgepic_hide_options options;
  /// A picture that hides itself leaves its centre lines alone, and what its solids have hidden already.
  bool selfHiding = false;

  /// Whether an edge of this line type can still be hidden.
  bool compares(Linetype linetype) const {
    if (selfHiding && (linetype == GM_LINETYPE_CENTER || linetype == GM_LINETYPE_HIDDEN)) return false;
    return linetype != GM_LINETYPE_DIMENSION && !isHidden(linetype);
  }

  bool isHidden(Linetype linetype) const {
    return linetype == options.hiddenLinetype || linetype == GM_LINETYPE_UNDRAWN;
  }

  Linetype hiddenFormOf(Linetype linetype) const {
    return linetype == GM_LINETYPE_CENTER ? Linetype{GM_LINETYPE_UNDRAWN} : options.hiddenLinetype;
  }
};

}  // namespace tervane

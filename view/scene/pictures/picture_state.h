#pragma once

#include "geometry/core/nodes/passes/queries.h"
#include "tervane/geometry/representations.h"
#include "tervane/view/settings.h"

namespace tervane::view {

/// A setting that holds in the top view only, in every view or in none. The values are the host's.
enum class InViews { kTop = 0, kAll = 1, kNone = 2 };

constexpr bool holds(InViews setting, bool topView) {
  return setting == InViews::kAll || (setting == InViews::kTop && topView);
}

struct Resolution {
  double angle = 11.25;  ///< degrees between the points of an arc
  uint16_t segments = 16;
  uint32_t edgeOptions = 0;
  uint32_t surfaceOptions = GM_SEGMENTS_32;
};

/// How the objects' pictures are made.
struct PictureSettings {
  zd_picture_mode picMode = ZD_PICTURE_HIDDEN_LINES;
  bool detailMode = false;
  bool objectsHideEachOther = true;
  bool keepsSelfHiddenEdges = false;
  InViews hiddenLineMode = InViews::kTop;  ///< where hidden edges are drawn and picked
  Resolution resolution;
  bool valid = false;  ///< false: regenerate before use
};

/// What the pictures cover.
struct Extents {
  ModelBounds objects;  ///< in view coordinates; the limits if there are no pictures
  ModelBounds drawing;  ///< the objects and the limits
  ModelBounds scrollRange;
  Vec3 picCentre;        ///< in world coordinates
  double picExtent = 1;  ///< the radius about it
};

}  // namespace tervane::view

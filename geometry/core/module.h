#pragma once

#include "geometry/core/math/angles.h"
#include "tervane/geometry/types.h"

namespace tervane {

/// What hidden-line removal uses where its caller gives no options. Process-wide.
struct HideDefaults {
  uint16_t circleSegments = 16;
  double angleStep = kTwoPi / circleSegments;
  uint16_t hiddenLinetype = GM_LINETYPE_HIDDEN;
  double junctionGap = 1.0;
  double minPieceLength = 1.0;
};

HideDefaults& hideDefaults();

/// Lets every MemoryWatch know that memory ran out, without a warning. For the array classes, whose copies
/// and assignments have no result to tell it by.
void noteOutOfMemory();

}  // namespace tervane

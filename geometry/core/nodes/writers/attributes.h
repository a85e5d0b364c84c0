#pragma once

// What the parameters of the attribute runs mean, for those who write them through the flat functions and
// those who read them.

#include <cstdint>

namespace tervane {

/// The run of gm_xref(): GMNODE_XREF_ID, _POS, _VX and _VY. The first parameter says what is referred to;
/// only a bitmap is drawn. The second is not 0 if the image keeps its proportions.
inline constexpr int kImageReferenceNodeCount = 4;
inline constexpr uint16_t kImageReferenceToBitmap = 1;

}  // namespace tervane

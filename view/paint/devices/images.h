#pragma once

#include "foundation/io/bytes.h"
#include "tervane/foundation/system_handles.h"

namespace tervane::view {

/// The host's values. A lower one stretches, and a higher one is like kFitWithin.
enum ImageFit : int { kFitStretched = 0, kFitToWidth = 1, kFitWithin = 2, kFitWithoutEnlarging = 3 };

/// The pixels into which an image goes.
struct ImageFrame {
  int32_t x, y, width, height;
  int fit;  ///< an ImageFit
};

/// False if the bytes are no image, if it is to keep its proportions and has a side below 2 pixels, or if
/// GDI+ fails.
bool drawImageBytes(Gdiplus::Graphics& graphics, ByteView file, ImageFrame frame);

}  // namespace tervane::view

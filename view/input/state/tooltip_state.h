/*
 * Keeps a view's tooltip window and timer flag, which decide whether a new timer may start.
 */
#pragma once

#include "foundation/text/wide.h"
#include "tervane/foundation/system_handles.h"
#include "view/scene/pixels.h"

namespace tervane::view {

struct TooltipState {
  HWND window = nullptr;
  bool timerOn = false;
  Pixel lastCursor;  ///< on the screen
  WideString osnapTip1, osnapTip2;
};

}  // namespace tervane::view

#pragma once

#include "foundation/text/wide.h"
#include "tervane/foundation/system_handles.h"

namespace tervane::view {

struct TooltipState {
  HWND window = nullptr;
  bool timerOn = false;
  WideString osnapTip1, osnapTip2;
};

}  // namespace tervane::view

#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Once per process.
void registerTooltipClass(HINSTANCE instance);

/// Stops the timer too.
void closeTooltip(View& view);

}  // namespace tervane::view

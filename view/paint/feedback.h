#pragma once

// What the mouse draws on top of the picture. Drawn a second time, each takes itself away.

#include "view/scene/handle/handle.h"

namespace tervane::view {

void drawZoomRect(const View& view);

}  // namespace tervane::view

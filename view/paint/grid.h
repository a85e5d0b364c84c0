#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// The dots within the limits, in the views that the grid mode names.
void drawGrid(const View& view, HDC dc);

}  // namespace tervane::view

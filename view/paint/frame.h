#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// The whole answer to WM_PAINT, in every picture mode.
void paintWindow(View& view);

/// Draws straight onto the window, if there is one and it shows a line picture.
void redrawObject(const View& view, const Object& object, zd_draw_mode mode);

}  // namespace tervane::view

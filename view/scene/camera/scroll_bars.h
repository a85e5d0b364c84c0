#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Ranges, pages and positions; and the positions alone. Nothing happens for a bar that the view lacks.
void updateScrollBars(View& view);
void updateScrollPositions(const View& view);

/// The whole answer to a scroll message, but for the focus: `bar` is SB_HORZ or SB_VERT, `request` an SB_
/// code, and `trackPosition` the high word of the message's first parameter.
void scroll(View& view, int bar, int request, int trackPosition);

}  // namespace tervane::view

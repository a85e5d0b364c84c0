#pragma once

// The mouse cursor's image, place and capture. Nothing happens for a view without a window.

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Sets the cursor that belongs to the state of the view.
void updateCursor(const View& view);
void showSnapCursor(const View& view);

/// On the pixel of a world point.
void placeCursorAt(const View& view, Vec3 point);

void captureMouse(const View& view);
/// Whether the view's window had it.
bool releaseMouse(const View& view);

}  // namespace tervane::view

#pragma once

// The steps of the operations in operation_state.h. Which button drives them is up to the input handlers.

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Each sets its operation to kDragging.
void startPan(View& view, Pixel cursor);
void startZoomDrag(View& view, Pixel cursor);
void startViewRotation(View& view, Pixel cursor);

/// Each redraws.
void followPan(View& view, Pixel cursor);
void followZoomDrag(View& view, Pixel cursor);
void followViewRotation(View& view, Pixel cursor);

/// zd_rotate_ex().
void armViewRotation(View& view, std::optional<Vec3> centre, uint16_t flags);

/// The whole answer to the wheel, for a view with ZD_OPTION_WHEEL_ZOOMS. `cursor` is in client coordinates.
void zoomByWheel(View& view, int delta, Pixel cursor);

// These tell the host, and return whether the view is still alive.

bool endZoom(View& view);
bool endPan(View& view);
bool endViewRotation(View& view);
/// Ends every operation that is armed or running.
bool endViewOperations(View& view);
/// The same, and suspends a running mouse mode.
bool interruptInput(View& view);

}  // namespace tervane::view

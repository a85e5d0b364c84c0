#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Sets the cursor that belongs to the state of a view with a window.
void updateCursor(const View& view);

}  // namespace tervane::view

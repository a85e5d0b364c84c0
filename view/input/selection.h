#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

void selectObject(View& view, size_t index, bool redraw);

/// Does nothing without a window.
void clearSelection(View& view, bool redraw);

/// After the object list has changed: finds each selected id again, and drops those that are gone.
void reindexSelection(View& view);

}  // namespace tervane::view

#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

void selectObject(View& view, size_t index, bool redraw);
/// Redraws.
void deselectObject(View& view, size_t index);

/// Does nothing without a window.
void clearSelection(View& view, bool redraw);

/// After the object list has changed: finds each selected id again, and drops those that are gone.
void reindexSelection(View& view);

/// In the order of selection. Valid until the object list changes or the host is called.
std::vector<Object*> selectedObjects(View& view);

/// Whether any selected object has a flag.
bool selectionHas(View& view, zd_object_flags flag);

/// Whether the view's direction lets the user move, rotate and copy.
inline bool allowsDragging(const View& view) {
  return holds(view.mouse.dragAllowedMode, view.transform.topView);
}

/// In world coordinates; the origin twice if there is nothing to measure. Regenerates first.
ModelBounds selectionBounds(View& view);

/// Straight onto the window; the rendered picture is invalidated instead.
void drawSelection(View& view, zd_draw_mode mode);

/// Asks the host first.
void deleteSelection(View& view);

}  // namespace tervane::view

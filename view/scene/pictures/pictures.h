#pragma once

// The pictures of the objects, which are what the control draws and picks.

#include "view/scene/handle/handle.h"

namespace tervane::view {

inline bool showsHiddenEdges(const View& view) {
  return holds(view.pictures.hiddenLineMode, view.transform.topView);
}

/// Makes the picture of one object, which need not be in the list, with nothing hidden by others. If memory
/// runs out it throws and keeps the old one.
void makePicture(View& view, Object& object);

/// Unless the pictures are valid: makes them all anew, and with them the hidden lines, extents, scroll bars,
/// snap nodes and the selection's indexes. If memory runs out it throws and they stay invalid.
void regenerateIfInvalid(View& view);

/// Marks the pictures invalid and asks for a redraw.
void requestRegeneration(View& view);

}  // namespace tervane::view

#pragma once

// Moving, z-moving, copying and rotating the selection. The objects stay as they are while their drag picture
// follows the cursor.

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Asks the host first, which may name another base point; the default is the middle of the selection. False
/// if it refuses.
bool startSelectionEdit(View& view, MouseMode mode, std::optional<Vec3> base = std::nullopt);

/// Takes the selection's pictures as they are before the drag.
void buildDragPicture(View& view);

/// The first serves copying too.
void followMove(View& view, Pixel cursor);
void followZMove(View& view, Pixel cursor);
void followRotation(View& view, Pixel cursor);

/// Each changes the objects and asks the host, which may refuse the result.
void finishMoveOrRotation(View& view);
void finishCopy(View& view);

/// Clears the selection and removes the copies that a run of the copy mode has made.
void removeCopies(View& view, uint32_t run);

}  // namespace tervane::view

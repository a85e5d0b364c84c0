#pragma once

// What the rest of the control needs of OpenGL.

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Gives the view's window its context; false, with nothing changed, if that fails.
bool createWindowContext(View& view);
void deleteWindowContext(View& view);

struct PickRequest {
  Vec3 viewPoint;
  bool skipTransparent = true;
  bool includeUnpickable = false;
};

/// The id of the nearest object in the rendered picture of a window or a surface, 0 for none; empty if
/// OpenGL fails. The pictures must be valid.
std::optional<uint32_t> pickRendered(View& view, const PickRequest& request);

}  // namespace tervane::view

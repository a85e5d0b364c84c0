#pragma once

#include "view/opengl/rendering.h"

namespace tervane::view {

struct PickHit {
  size_t index;
  std::optional<Vec3> point;  ///< in world coordinates; none for texts, images and the rendered picture
};

/// The object at a point, in every picture mode. Regenerates first.
std::optional<PickHit> pickObject(View& view, const PickRequest& request);

/// Adds the objects that a rectangle on the screen takes to the selection, and highlights them.
void selectInRect(View& view, PixelSpan rect);

}  // namespace tervane::view

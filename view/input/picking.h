#pragma once

#include "view/opengl/rendering.h"

namespace tervane::view {

struct PickHit {
  size_t index;
  std::optional<Vec3> point;  ///< in world coordinates; none for texts, images and the rendered picture
};

/// The object at a point, in every picture mode. Regenerates first.
std::optional<PickHit> pickObject(View& view, const PickRequest& request);

}  // namespace tervane::view

#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// The modelview matrix must lead from the world to the eye. `viewportCentre` is a world point.
void setLamps(const View& view, Vec3 viewportCentre);

}  // namespace tervane::view

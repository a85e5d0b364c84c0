#pragma once

#include "view/opengl/scene/materials.h"
#include "view/opengl/scene/primitives.h"
#include "view/scene/handle/handle.h"

namespace tervane::view {

/// The polylines, arcs and circles of an object's picture. The material is the same afterwards. An arc or
/// circle that the end of the picture cuts short is left out with the nodes it has.
void drawLines(const View& view, Materials& materials, Primitives& out, const Object& object);

}  // namespace tervane::view

#pragma once

#include "view/opengl/scene/materials.h"
#include "view/opengl/scene/primitives.h"
#include "view/scene/handle/handle.h"

namespace tervane::view {

enum class FacePass { kOpaque, kTransparent };

/// What a picture holds for the later passes.
struct PictureContent {
  bool hasLines = false;
  bool hasTransparency = false;
};

/// Draws the surfaces of an object's picture that belong to the pass. Those that come before any colour take
/// the material in effect.
PictureContent drawFaces(const View& view, Materials& materials, Primitives& out, const Object& object,
                         FacePass pass);

}  // namespace tervane::view

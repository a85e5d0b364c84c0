#pragma once

#include "view/opengl/rendering.h"

namespace tervane::view {

/// Opaque surfaces, lines and transparent surfaces: an object may be drawn this many times.
inline constexpr size_t kScenePasses = 3;

/// The view coordinates at the edges of OpenGL's viewport. With `top` below `bottom` it is a mirror image.
struct SceneWindow {
  bool hasArea() const { return std::isnormal((right - left) * (top - bottom)); }

  double left, right, bottom, top;
};

/// Lights and draws the objects in the current context, whatever earlier frames have left in it. For a
/// pick, which is null otherwise, each object's id is loaded as its name.
void drawScene(const View& view, const SceneWindow& window, const PickRequest* pick);

}  // namespace tervane::view

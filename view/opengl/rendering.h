#pragma once

// What the rest of the control needs of OpenGL.

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Gives the view's window its context; false, with nothing changed, if that fails.
bool createWindowContext(View& view);
void deleteWindowContext(View& view);

/// Renders the window's frame with its own context. Here and below the pictures must be valid.
void renderWindow(const View& view, HDC dc);

/// The order in which a device's rows lie in memory, where OpenGL starts with its bottom row.
enum class RowOrder { kBottomFirst, kTopFirst };

/// Renders a frame with a context that is made for it. False if OpenGL fails.
bool renderOnce(const View& view, HDC dc, RowOrder rows);
/// The same through the device context of `graphics`, taken for a bitmap unless the view has a window.
bool renderOnce(const View& view, Gdiplus::Graphics& graphics);

struct PickRequest {
  Vec3 viewPoint;
  bool skipTransparent = true;
  bool includeUnpickable = false;
};

/// The id of the nearest object in the rendered picture of a window or a surface, 0 for none; empty if
/// OpenGL fails. The pictures must be valid.
std::optional<uint32_t> pickRendered(View& view, const PickRequest& request);

}  // namespace tervane::view

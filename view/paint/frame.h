#pragma once

// Whole frames, and single pictures drawn straight onto the window.

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// The whole answer to WM_PAINT, in every picture mode.
void paintWindow(View& view);

/// Draw the line pictures, which must be valid, over what is there. False if the device cannot be drawn on.
/// Only a device context gets the grid, and only plain GDI the polyline being entered.
bool paintLines(const View& view, HDC dc);
bool paintLines(const View& view, Gdiplus::Graphics& graphics);

/// Draws straight onto the window, if there is one and it shows a line picture.
void redrawObject(const View& view, const Object& object, zd_draw_mode mode);

/// Draws an edge picture onto the window in XOR, and so with plain GDI whatever the options are.
void highlightPicture(const View& view, const gm_model& picture);

}  // namespace tervane::view

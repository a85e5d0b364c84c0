#pragma once

// What the mouse draws on top of the picture. Drawn a second time, each takes itself away.

#include "view/scene/handle/handle.h"

namespace tervane::view {

void drawZoomRect(const View& view);
void drawRubberRect(const View& view);
void drawRotateLine(const View& view);
void drawPolylineCursor(const View& view);
void drawPointFeedback(const View& view);
/// `mode.askPicture` as the XOR highlight, always by GDI.
void drawDragPicture(const View& view);

/// The polyline being entered is not drawn in XOR: the second paints over it in the background colour.
void drawPolylineBand(const View& view);
void erasePolylineBand(const View& view);

}  // namespace tervane::view

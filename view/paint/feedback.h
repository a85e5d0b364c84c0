#pragma once

// What the mouse draws on top of the picture. Drawn a second time from the same state, each takes itself
// away. Without a window nothing happens.

#include "view/paint/devices/window_dc.h"
#include "view/scene/handle/handle.h"

namespace tervane::view {

/// The window, set up for XOR drawing with one pen.
class XorCanvas {
 public:
  explicit XorCanvas(const View& view) : XorCanvas(view, view.tools.rubberBandPen2) {}
  XorCanvas(const View& view, const Pen& pen);

  /// Null without a window.
  HDC dc() const { return window_.dc(); }

  void line(Pixel from, Pixel to) const;
  void rectangle(PixelSpan corners) const;

 private:
  WindowDc window_;
  SavedDc saved_;
};

void drawZoomRect(const View& view);
void drawRubberRect(const View& view);
void drawRotateLine(const View& view);
void drawPolylineCursor(const View& view);
void drawPointFeedback(const View& view);
/// `mode.askPicture` as the XOR highlight, always by GDI.
void drawDragPicture(const View& view);

/// The polyline being entered is not drawn in XOR: erasing paints over it in the background colour.
void drawPolylineBand(const View& view);
void drawPolylineBand(const View& view, HDC dc);
void erasePolylineBand(const View& view);

}  // namespace tervane::view

/*
 * Draws the mouse feedback straight onto the window. Zoom and rubber rectangles, the rotation line
 * and the polyline cursor go through a short-lived XorCanvas, which sets the device context up and
 * gives it back. The polyline being entered goes through a GdiPainter instead, and the same path
 * serves to draw it and to erase it, only with another pen.
 */
#include "view/paint/feedback.h"

#include "geometry/core/polygons/polyline_measures.h"
#include "view/paint/devices/gdi_painter.h"
#include "view/paint/frame.h"

namespace tervane::view {
namespace {

constexpr int32_t kPolyCursorReach = 25;

/// The points joined in order: the polyline itself, or the closed outline of its band.
std::vector<Vec3> bandPath(const PolylineInput& poly) {
  // Written as a negation so that a width that is not a number also gives the plain polyline.
  if (!(poly.bandWidth > 0)) return poly.points;
  // Room for two outline points per polyline point, cut down to the count that `bandOutlineXy`
  // returns.
  std::vector<Vec3> outline(2 * poly.points.size());
  outline.resize(bandOutlineXy(poly.points, poly.bandWidth, outline));
  if (!outline.empty()) outline.push_back(outline.front());
  return outline;
}

void drawBand(const View& view, HDC dc, const Pen& pen) {
  if (dc == nullptr || view.mode.current != MouseMode::kPolyline || view.mode.poly.points.size() < 2) return;
  const std::vector<Vec3> path = bandPath(view.mode.poly);
  GdiPainter painter(view, dc);
  painter.usePen(pen);
  for (size_t i = 1; i < path.size(); ++i)
    painter.viewLine(view.transform.toView(path[i - 1]), view.transform.toView(path[i]));
}

}  // namespace

// `saved_` is built from the context in `window_` and destroyed before it, so the old pen and
// modes are restored while the context is still held.
XorCanvas::XorCanvas(const View& view, const Pen& pen) : window_(view.hwnd), saved_(window_.dc()) {
  if (dc() == nullptr) return;
  SelectObject(dc(), pen.gdi.get());
  SetROP2(dc(), R2_XORPEN);
  // In opaque background mode, GDI fills the gaps of a dashed pen with this colour.
  SetBkColor(dc(), view.tools.backgroundColor.colorRef());
}

void XorCanvas::line(Pixel from, Pixel to) const {
  if (dc() == nullptr) return;
  MoveToEx(dc(), from.x, from.y, nullptr);
  LineTo(dc(), to.x, to.y);
}

// Each side begins where the last one ended. As LineTo leaves out the end pixel, a corner is drawn
// once; drawn twice in XOR, it would vanish.
void XorCanvas::rectangle(PixelSpan corners) const {
  const auto [first, opposite] = corners;
  Pixel from = first;
  for (const Pixel to : {Pixel{opposite.x, first.y}, opposite, Pixel{first.x, opposite.y}, first})
    line(std::exchange(from, to), to);
}

void drawZoomRect(const View& view) { XorCanvas(view).rectangle(view.operations.zoomWindow.rect); }

void drawRubberRect(const View& view) { XorCanvas(view).rectangle(view.mouse.rubberRect); }

void drawRotateLine(const View& view) {
  const SelectionDrag& drag = view.mode.drag;
  XorCanvas(view).line(view.transform.pixelOfWorld(drag.rotateBase),
                       view.transform.pixelOfWorld(drag.rotateHandle));
}

void drawPolylineCursor(const View& view) {
  const PolylineInput& poly = view.mode.poly;
  const Pixel at = view.transform.pixelOfView(poly.cursorView);
  const XorCanvas canvas(view);
  canvas.line({at.x - kPolyCursorReach, at.y}, {at.x + kPolyCursorReach, at.y});
  canvas.line({at.x, at.y - kPolyCursorReach}, {at.x, at.y + kPolyCursorReach});
  // Before the first point there is nothing to join the cursor to.
  if (!poly.points.empty()) canvas.line(view.transform.pixelOfView(poly.lastView), at);
}

void drawDragPicture(const View& view) { highlightPicture(view, view.mode.askPicture); }

// The temporary WindowDc lives until the end of the whole statement, so the context stays valid
// throughout the call.
void drawPolylineBand(const View& view) { drawPolylineBand(view, WindowDc(view.hwnd).dc()); }

void drawPolylineBand(const View& view, HDC dc) { drawBand(view, dc, view.tools.fillPen); }

// Works the path out anew from the current state, so it must run before the points, the band width
// or the transform change.
void erasePolylineBand(const View& view) {
  drawBand(view, WindowDc(view.hwnd).dc(), view.tools.backgroundPen);
}

}  // namespace tervane::view

/*
 * Paints whole frames, and single pictures between frames. `paintWindow` brings the pictures up to
 * date, then hands over to the rendered mode or to `paintLines`, which picks GDI+ for antialiasing
 * and GDI otherwise. Both devices then run through the same sequence in `paintWith`.
 * `redrawObject` and `highlightPicture` skip the frame and draw on a window context of their own.
 */
#include "view/paint/frame.h"

#include "foundation/memory/guard.h"
#include "view/opengl/rendering.h"
#include "view/paint/devices/gdi_painter.h"
#include "view/paint/devices/gdiplus_painter.h"
#include "view/paint/devices/window_dc.h"
#include "view/paint/feedback.h"
#include "view/paint/grid.h"
#include "view/paint/picture/marks.h"
#include "view/paint/picture/picture.h"
#include "view/scene/pictures/pictures.h"

namespace tervane::view {
namespace {

// Later drawing covers earlier drawing: the origin mark lies lowest, the objects follow in the
// order of their rows, and the temporary figure comes on top.
template <class Device>
bool paintWith(Device&& painter) {
  if (!painter.isReady()) return false;
  drawOriginMark(painter);
  for (const Object& object : painter.view.objects.rows) drawObject(painter, object, ZD_DRAW_NORMAL);
  drawObject(painter, painter.view.tempFigure, ZD_DRAW_NORMAL);
  return true;
}

}  // namespace

void paintWindow(View& view) {
  // This may change the scroll bars, and with them the area to paint.
  const bool hasPictures = guarded([&] { regenerateIfInvalid(view); });
  if (view.hwnd == nullptr) return;

  // Even a failure must validate the window, or the message would come again at once.
  const WindowPainting painting(view.hwnd);
  // Thrown only now that `painting` exists, because its destructor calls EndPaint while the
  // exception leaves.
  if (!hasPictures) throw std::bad_alloc();
  if (view.isRendered()) {
    renderWindow(view, painting.dc());
  } else {
    paintLines(view, painting.dc());
  }
}

bool paintLines(const View& view, HDC dc) {
  if (dc == nullptr) return false;
  // Comes before either painter, so that the pictures lie over the dots.
  drawGrid(view, dc);
  if (view.has(ZD_OPTION_ANTIALIASING)) {
    Gdiplus::Graphics graphics(dc);
    return paintLines(view, graphics);
  }
  if (!paintWith(GdiPainter(view, dc))) return false;
  // Last, so that the polyline being entered lies over the pictures.
  drawPolylineBand(view, dc);
  return true;
}

bool paintLines(const View& view, Gdiplus::Graphics& graphics) {
  return paintWith(GdiplusPainter(view, graphics));
}

void redrawObject(const View& view, const Object& object, zd_draw_mode mode) {
  if (object.picture.count == 0 || view.isRendered()) return;
  const WindowDc window(view.hwnd);
  if (window.dc() == nullptr) return;
  // Each painter and the Graphics are declared after `window`, and so are gone before the context
  // is released.
  if (view.has(ZD_OPTION_ANTIALIASING)) {
    Gdiplus::Graphics graphics(window.dc());
    GdiplusPainter painter(view, graphics);
    drawObject(painter, object, mode);
  } else {
    GdiPainter painter(view, window.dc());
    drawObject(painter, object, mode);
  }
}

void highlightPicture(const View& view, const gm_model& picture) {
  const WindowDc window(view.hwnd);
  if (window.dc() == nullptr) return;
  // Needs a GdiPainter even when antialiasing is on, since GdiplusPainter refuses XOR.
  GdiPainter painter(view, window.dc());
  drawPicture(painter, picture, ZD_DRAW_HIGHLIGHT, false);
}

}  // namespace tervane::view

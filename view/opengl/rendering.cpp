/*
 * Draws frames of a view with OpenGL and finds the object under a point. render and pick both make
 * a given context current for their own duration and send the scene through drawScene, pick in
 * selection mode, where OpenGL reports names instead of drawing pixels. A window's context is kept
 * in view.render.glContext until deleteWindowContext; renderOnce, and pickRendered for a view
 * without a window, make one for the single call.
 */
#include "view/opengl/rendering.h"

#include "foundation/memory/guard.h"
#include "platform/gdiplus.h"
#include "view/opengl/context.h"
#include "view/opengl/scene/materials.h"
#include "view/opengl/scene/scene.h"
#include "view/paint/devices/window_dc.h"
#include "view/scene/module.h"

namespace tervane::view {
namespace {

constexpr double kPickReachPixels = 2;
/// Picking draws no pixels, so any bitmap serves to carry its context.
constexpr int kPickBitmapSide = 16;

/// What OpenGL reports of one name in the selection mode.
struct HitRecord {
  // Matches the layout in which OpenGL writes a hit: three numbers, then the names on the stack.
  // The buffer can be read as an array of these only if each hit has exactly one name, so the name
  // stack must stay one deep while the scene is drawn.
  GLuint nameCount, nearestDepth, farthestDepth, name;
};

/// The device context of a Graphics, which cannot draw meanwhile.
class BorrowedDc {
 public:
  explicit BorrowedDc(Gdiplus::Graphics& graphics) : graphics_(graphics), dc_(graphics.GetHDC()) {}
  ~BorrowedDc() {
    if (dc_ != nullptr) graphics_.ReleaseHDC(dc_);
  }
  BorrowedDc(const BorrowedDc&) = delete;
  BorrowedDc& operator=(const BorrowedDc&) = delete;

  HDC dc() const { return dc_; }

 private:
  Gdiplus::Graphics& graphics_;
  HDC dc_;
};

/// OpenGL would silently shrink a larger viewport.
bool fitsOpenGl(PixelRect rect) {
  GLint largest[2] = {};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
  return rect.width() <= largest[0] && rect.height() <= largest[1];
}

bool render(const View& view, HDC dc, HGLRC context, RowOrder rows) {
  // A null context is allowed and simply does not become current, so renderOnce can pass on a
  // failed createGlContext unchecked.
  const CurrentContext current(dc, context);
  const PixelRect rect = viewportRect(view);
  if (!current || !fitsOpenGl(rect)) return false;
  glRenderMode(GL_RENDER);
  const Vec3 background = unitChannels(view.render.facePicBackground);
  glClearColor(toGlFloat(background.x), toGlFloat(background.y), toGlFloat(background.z), 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (rect.width() > 0 && rect.height() > 0) {
    const Vec3 low = view.transform.viewPointAt({rect.left, rect.bottom});
    const Vec3 high = view.transform.viewPointAt({rect.right, rect.top});
    SceneWindow window{low.x, high.x, low.y, high.y};
    // Exchanging the edges mirrors the picture vertically. With a window from 0 to 10, y = 10 now
    // lands in OpenGL's first row, which is the top row of such a device.
    if (rows == RowOrder::kTopFirst) std::swap(window.bottom, window.top);
    glViewport(0, 0, rect.width(), rect.height());
    drawScene(view, window, nullptr);
  }
  glFinish();
  // Running out of memory is the one OpenGL error that fails the frame, and the buffers are then
  // not swapped.
  return glGetError() != GL_OUT_OF_MEMORY && SwapBuffers(dc);
}

std::optional<uint32_t> pick(const View& view, HDC dc, HGLRC context, const PickRequest& request) {
  // OpenGL holds on to the buffer, so it outlives the time in which the context is current.
  std::vector<HitRecord> hits(kScenePasses * view.objects.rows.size() + 1);
  const CurrentContext current(dc, context);
  if (!current) return std::nullopt;
  // The size counts GLuints, not records or bytes: 10 records make 40. The one record added above
  // keeps hits[0] valid when the view has no objects. OpenGL demands the buffer before it enters
  // the selection mode.
  glSelectBuffer(static_cast<GLsizei>(hits.size() * sizeof(HitRecord) / sizeof(GLuint)), &hits[0].nameCount);
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);

  const Vec3 at = request.viewPoint;
  // Turns pixels into view units: at a scale of 4 pixels per unit, 2 pixels are 0.5, so the pick
  // window is 1 unit wide.
  const double reachX = kPickReachPixels / view.transform.scaleX;
  const double reachY = kPickReachPixels / view.transform.scaleY;
  const SceneWindow window{at.x - reachX, at.x + reachX, at.y - reachY, at.y + reachY};
  const bool drawn = !window.hasArea() || guarded([&] { drawScene(view, window, &request); });
  // Leaving the selection mode yields the number of hits. It comes before the throw, so that the
  // context does not stay in that mode with a pointer to a freed buffer.
  const GLint count = glRenderMode(GL_RENDER);
  if (!drawn) throw std::bad_alloc();
  // A negative count means that the hits overflowed the buffer.
  if (count < 0) return std::nullopt;

  const HitRecord* nearest = nullptr;
  // A smaller depth is nearer. On a tie the later record wins.
  for (const HitRecord& hit : std::span(hits).first(static_cast<size_t>(count)))
    if (nearest == nullptr || hit.nearestDepth <= nearest->nearestDepth) nearest = &hit;
  return nearest != nullptr ? nearest->name : 0;
}

}  // namespace

bool createWindowContext(View& view) {
  const WindowDc window(view.hwnd);
  GlContext context = createGlContext(view, window.dc(), GlDevice::kOwnWindow);
  if (context == nullptr) return false;
  // The old context goes only once the new one exists, so a failure leaves the view with what it
  // had.
  deleteWindowContext(view);
  view.render.glContext = context.release();
  return true;
}

// The view's pointer is null afterwards, so a second call does nothing.
void deleteWindowContext(View& view) { GlContext(std::exchange(view.render.glContext, nullptr)).reset(); }

void renderWindow(const View& view, HDC dc) {
  render(view, dc, view.render.glContext, RowOrder::kBottomFirst);
}

bool renderOnce(const View& view, HDC dc, RowOrder rows) {
  const GlContext context = createGlContext(view, dc, GlDevice::kOther);
  return render(view, dc, context.get(), rows);
}

bool renderOnce(const View& view, Gdiplus::Graphics& graphics) {
  const BorrowedDc device(graphics);
  return renderOnce(view, device.dc(), view.hwnd != nullptr ? RowOrder::kBottomFirst : RowOrder::kTopFirst);
}

std::optional<uint32_t> pickRendered(View& view, const PickRequest& request) {
  if (view.hwnd != nullptr) {
    const WindowDc window(view.hwnd);
    return pick(view, window.dc(), view.render.glContext, request);
  }
  startGdiplus();
  Gdiplus::Bitmap bitmap(kPickBitmapSide, kPickBitmapSide, PixelFormat32bppARGB);
  Gdiplus::Graphics graphics(&bitmap);
  const BorrowedDc device(graphics);
  // Declared last, so the context is deleted before its device context is released, and that
  // happens before the Graphics and the bitmap go.
  const GlContext context = createGlContext(view, device.dc(), GlDevice::kOther);
  return pick(view, device.dc(), context.get(), request);
}

}  // namespace tervane::view

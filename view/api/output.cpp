/*
 * Draws a view into a device context, a GDI+ graphics object or an image file, and draws or
 * measures encoded image bytes without a view. Calls that take a handle run inside withView and
 * end in a drawTo overload, which first refreshes invalid pictures and then picks the OpenGL path
 * for rendered views or line painting for the others. Export to a file goes through a bitmap and a
 * memory buffer before the disk is touched.
 */
#include "tervane/view/output.h"

#include "foundation/io/file.h"
#include "platform/gdiplus.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/image_holder.h"
#include "view/api/frames.h"
#include "view/opengl/rendering.h"
#include "view/paint/devices/images.h"
#include "view/paint/frame.h"
#include "view/scene/module.h"
#include "view/scene/pictures/pictures.h"

using namespace tervane;
using namespace tervane::view;

namespace {

constexpr int kFailed = -1;
// Has the same value as kNoGraphics, so a caller can tell the two apart only by the function that
// returned it.
constexpr int kHasWindow = -3;
constexpr int kNoGraphics = -3;
constexpr int kLeastImageBytes = 10;

int statusIf(bool succeeded) { return succeeded ? kSuccess : kFailed; }

bool drawTo(View& view, HDC dc) {
  regenerateIfInvalid(view);
  return view.isRendered() ? renderOnce(view, dc, RowOrder::kBottomFirst) : paintLines(view, dc);
}

bool drawTo(View& view, Gdiplus::Graphics& graphics) {
  regenerateIfInvalid(view);
  return view.isRendered() ? renderOnce(view, graphics) : paintLines(view, graphics);
}

/// `bitmap` has the size of the viewport.
bool drawTo(View& view, Gdiplus::Bitmap& bitmap) {
  Gdiplus::Graphics graphics(&bitmap);
  if (graphics.GetLastStatus() != Gdiplus::Ok) return false;
  // Line painting needs a white ground and a shifted origin: with viewport.left at 50, a point at
  // x = 50 lands in column 0 of the bitmap. Rendered views skip both steps.
  if (!view.isRendered()) {
    if (graphics.Clear(Gdiplus::Color(Gdiplus::Color::White)) != Gdiplus::Ok) return false;
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(-view.viewport.left),
                                static_cast<Gdiplus::REAL>(-view.viewport.top));
  }
  // GDI+ goes on drawing after a failure, which would leave gaps.
  return drawTo(view, graphics) && graphics.GetLastStatus() != Gdiplus::OutOfMemory;
}

}  // namespace

int zd_draw_to_hdc(zd_handle_type* handle, HDC dc) {
  return withView(handle, [&](View& view) {
    startGdiplus();
    return statusIf(drawTo(view, dc));
  });
}

int zd_draw_to_hdc_plus(zd_handle_type* handle, HDC dc) {
  return withView(handle, [&](View& view) {
    if (dc == nullptr) return kBadArgument;
    // A rendered view is drawn straight to the device context, so it needs no Graphics object.
    if (view.isRendered()) return statusIf(drawTo(view, dc));
    startGdiplus();
    Gdiplus::Graphics graphics(dc);
    if (graphics.GetLastStatus() == Gdiplus::Ok) return statusIf(drawTo(view, graphics));
    // The view is still drawn by the plain path, but the result is kFailed; that code does not
    // mean that the output is blank.
    drawTo(view, dc);
    return kFailed;
  });
}

int zd_draw_to_gdiplus(zd_handle_type* handle, Gdiplus::Graphics* graphics) {
  // The null test must come first, as the graphics object is dereferenced right after it. Null
  // gives kFailed here, not kBadArgument.
  return withView(handle,
                  [&](View& view) { return statusIf(graphics != nullptr && drawTo(view, *graphics)); });
}

int zd_draw_to_image_gdiplus(zd_handle_type* handle, const WideChar* file, const WideChar* mimeType,
                             int pixelFormat) {
  return withView(handle, [&](View& view) {
    if (viewOf(file).empty()) return kBadArgument;
    if (view.hwnd != nullptr) return kHasWindow;
    if (!isUsableSurface(view)) return kBadArgument;

    // GDI+ has to be running before the Bitmap is constructed.
    startGdiplus();
    Gdiplus::Bitmap bitmap(view.viewport.width(), view.viewport.height(), pixelFormat);
    if (bitmap.GetLastStatus() != Gdiplus::Ok || !drawTo(view, bitmap)) return kFailed;
    CByteBuffer encoded;
    if (encodeImageToBuffer(&bitmap, mimeType, encoded) != kSuccess) return kFailed;
    // Writing comes last, so a failed drawing or encoding leaves an existing file as it was.
    return statusIf(writeWholeFile(file, bytesAt(encoded.data(), encoded.dataLen())));
  });
}

int zd_draw_to_png(zd_handle_type* handle, const WideChar* file) {
  return zd_draw_to_image_gdiplus(handle, file, WIDE("image/png"), PixelFormat32bppARGB);
}

int zd_bitmap_draw_plus(HDC dc, const uint8_t* data, int size, int x, int y, int width, int height,
                        int fitMode) {
  if (dc == nullptr || data == nullptr || size < kLeastImageBytes) return kBadArgument;
  startGdiplus();
  Gdiplus::Graphics graphics(dc);
  if (graphics.GetLastStatus() != Gdiplus::Ok) return kNoGraphics;
  return statusIf(drawImageBytes(graphics, bytesAt(data, size), {x, y, width, height, fitMode}));
}

int zd_bitmap_get_size_pix(const uint8_t* data, int size, uint32_t* width, uint32_t* height) {
  startGdiplus();
  CImageHolder image;
  const bool decoded = image.loadFromMemory(data, size);
  // The sizes are stored before success is judged, so only the returned status tells whether they
  // belong to a decoded image.
  store(width, static_cast<uint32_t>(image.width()));
  store(height, static_cast<uint32_t>(image.height()));
  return statusIf(decoded && given(width, height));
}

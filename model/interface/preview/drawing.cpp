// CZ3dGeometry's off-screen drawing.

#include <memory>

#include "foundation/io/file.h"
#include "foundation/text/wide.h"
#include "geometry/core/status.h"
#include "platform/gdiplus.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/image_holder.h"
#include "tervane/model/model_geometry.h"
#include "tervane/view.h"

using namespace tervane;

namespace {

constexpr const WideChar* kPng = WIDE("image/png");

// The shorter side is held against the lower limit and the longer one against the upper, so both
// sides lie in the range.
bool isSize(int width, int height) {
  return std::min(width, height) >= CZ3dGeometry::kLeastPixels &&
         std::max(width, height) <= CZ3dGeometry::kMostPixels;
}

template <class Save>
bool drawAndSave(CZ3dGeometry& geometry, int width, int height, Save&& save) {
  if (!isSize(width, height) || !geometry.updatePicIfNeeded()) return false;
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
  // The Graphics object lives inside the lambda so that it is gone, with its drawing flushed,
  // before the bitmap is saved.
  const auto draw = [&] {
    Gdiplus::Graphics graphics(&bitmap);
    return graphics.GetLastStatus() == Gdiplus::Ok && geometry.drawPicture(graphics, width, height);
  };
  return draw() && save(bitmap) == kSuccess;
}

}  // namespace

bool CZ3dGeometry::drawPicture(Gdiplus::Graphics& graphics, int width, int height) {
  if (!isSize(width, height) || !updatePicIfNeeded()) return false;
  // The view needs no window, and the pointer releases it on each way out.
  const std::unique_ptr<zd_handle_type, decltype(&zd_release)> view(
      zd_create_without_wnd(0, 0, width, height), zd_release);
  if (!view || !configureView(view.get())) return false;
  // With no background of its own chosen, the graphics keeps what it already shows, and the caller
  // decides what lies behind the picture.
  if (!isInRenderedMode() && settings_.wireframeBackgroundMode == kOwnValue) {
    const auto [red, green, blue] = settings_.wireframeBackground;
    const Gdiplus::SolidBrush background(Gdiplus::Color(red, green, blue));
    if (graphics.FillRectangle(&background, 0, 0, width, height) != Gdiplus::Ok) return false;
  }
  return zd_draw_to_gdiplus(view.get(), &graphics) == kSuccess;
}

bool CZ3dGeometry::drawPng(CByteBuffer& png, int width, int height) {
  // Emptied first, so that a refused size or a failed drawing does not leave an earlier picture in
  // the buffer.
  png.reset();
  return drawAndSave(*this, width, height,
                     [&](Gdiplus::Image& image) { return encodeImageToBuffer(&image, kPng, png); });
}

bool CZ3dGeometry::drawPng(const WideChar* path, int width, int height) {
  if (viewOf(path).empty()) return false;
  // The old file goes before drawing starts; otherwise a failure could leave it to be taken for
  // the new picture.
  deleteFile(path);
  return drawAndSave(*this, width, height,
                     [&](Gdiplus::Image& image) { return saveImageToFile(&image, kPng, path); });
}

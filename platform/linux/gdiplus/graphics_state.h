/*
 * Holds what a Graphics works with between calls and the gate through which most of its methods
 * pass. perform() checks that the construction succeeded and that no context is lent, runs the
 * work on the state and records the outcome. The state shares ownership of its context and image,
 * and its destruction ends the drawing on the image.
 */
#pragma once

#include "platform/linux/gdi/device_context.h"
#include "platform/linux/gdiplus/api/graphics.h"
#include "platform/linux/gdiplus/clipping.h"
#include "platform/linux/gdiplus/image_pixels.h"
#include "platform/linux/raster/canvas.h"

namespace tervane::platform {

struct GraphicsState {
  explicit GraphicsState(std::shared_ptr<DeviceContext> drawnOn) : context(std::move(drawnOn)) {}
  ~GraphicsState() {
    if (lent != given) DeviceContexts::remove(lent);
    // The last painter to leave turns the image's pixels back into straight colours, so they are
    // final only once each Graphics on the image is gone.
    if (image) image->endDrawing();
  }

  /// From world coordinates to pixels.
  cairo_matrix_t toDevice() const;
  Canvas canvas(bool smooth) const;

  std::shared_ptr<DeviceContext> context;
  std::shared_ptr<ImagePixels> image;
  HDC given = nullptr;  ///< To the constructor.
  HDC lent = nullptr;   ///< By GetHDC.
  // The identity, in Cairo's order xx, yx, xy, yy, x0, y0.
  cairo_matrix_t world{1, 0, 0, 1, 0, 0};
  bool smoothShapes = false;
  bool smoothText = true;

  struct Saved {
    cairo_matrix_t world;
    bool smoothShapes, smoothText;
  };
  std::vector<Saved> saved;
};

}  // namespace tervane::platform

template <class Work>
Gdiplus::Status Gdiplus::Graphics::perform(Work work) {
  if (!state_) return record(InvalidParameter);
  // While a context is lent, its user may be drawing on the same pixels.
  if (state_->lent != nullptr) return record(ObjectBusy);
  return record(tervane::platform::withoutThrowing(OutOfMemory, [&]() -> Status { return work(*state_); }));
}

/*
 * Sets up a Graphics on a device context, a window or an image, and keeps its transformation,
 * smoothing and saved states. A context that is passed in is shared along with its mapping, while
 * windows and images get a fresh one. Coordinates pass through the world matrix and then that
 * mapping. GetHDC() lends a context and thereby blocks whatever goes through perform() until
 * ReleaseHDC() takes it back.
 */
#include <cmath>
#include <numbers>

#include "platform/linux/gdiplus/graphics_state.h"
#include "platform/linux/user/window.h"

namespace tervane::platform {

cairo_matrix_t GraphicsState::toDevice() const {
  const Mapping& mapping = context->mapping;
  cairo_matrix_t matrix;
  // Cairo applies the step added last first: the window origin is subtracted, then the scale is
  // applied, then the viewport origin is added. With origins of 4 and 10 and a scale of 2, x = 5
  // becomes (5 - 4) * 2 + 10 = 12.
  cairo_matrix_init_translate(&matrix, mapping.viewportOrigin.x, mapping.viewportOrigin.y);
  cairo_matrix_scale(&matrix, mapping.scaleX(), mapping.scaleY());
  cairo_matrix_translate(&matrix, -1.0 * mapping.windowOrigin.x, -1.0 * mapping.windowOrigin.y);
  // The first operand is applied first, so the world transformation precedes the mapping.
  cairo_matrix_multiply(&matrix, &world, &matrix);
  return matrix;
}

Canvas GraphicsState::canvas(bool smooth) const {
  Canvas canvas(context->surface(), context->device->hasAlpha, context->visibleArea());
  cairo_set_antialias(canvas, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  return canvas;
}

}  // namespace tervane::platform

using namespace tervane::platform;

namespace Gdiplus {
namespace {

std::unique_ptr<GraphicsState> stateOn(std::shared_ptr<Device> device) {
  auto context = std::make_shared<DeviceContext>();
  context->device = std::move(device);
  return std::make_unique<GraphicsState>(std::move(context));
}

std::shared_ptr<Device> deviceOf(const std::shared_ptr<ImagePixels>& image) {
  // The pointer to the surface shares ownership of the whole image, so the device keeps the pixels
  // alive.
  return std::make_shared<Device>(Device{Device::kImage, {image, &image->surface()}, image->hasAlpha()});
}

}  // namespace

Graphics::Graphics(HDC dc) {
  record(withoutThrowing(OutOfMemory, [&] {
    auto context = DeviceContexts::find(dc);
    if (!context) return OutOfMemory;  // What Windows answers.
    state_ = std::make_unique<GraphicsState>(std::move(context));
    // Remembered so that GetHDC() can lend this very context and ReleaseHDC() leaves it open.
    state_->given = dc;
    return Ok;
  }));
}

Graphics::Graphics(HWND handle, BOOL) {
  record(withWindow(handle, OutOfMemory, [&](Window& window) {
    state_ = stateOn(window.device);
    return Ok;
  }));
}

Graphics::Graphics(Image* image) {
  record(withoutThrowing(OutOfMemory, [&] {
    if (image == nullptr || !image->pixels_) return InvalidParameter;
    state_ = stateOn(deviceOf(image->pixels_));
    state_->image = image->pixels_;
    // Matched by the endDrawing() in the destructor of GraphicsState, which runs only if the image
    // was stored there.
    state_->image->beginDrawing();
    return Ok;
  }));
}

Graphics::~Graphics() = default;

HDC Graphics::GetHDC() {
  const Status status = perform([](GraphicsState& state) {
    state.lent = state.given != nullptr
                     ? state.given
                     : openContext(state.image ? deviceOf(state.image) : state.context->device);
    return state.lent != nullptr ? Ok : OutOfMemory;
  });
  return status == Ok ? state_->lent : nullptr;
}

void Graphics::ReleaseHDC(HDC dc) {
  // Does not use perform(), which refuses to work while a context is lent.
  if (record(state_ && dc != nullptr && dc == state_->lent ? Ok : InvalidParameter) != Ok) return;
  if (dc != state_->given) DeviceContexts::remove(dc);
  state_->lent = nullptr;
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  return perform([&](GraphicsState& state) {
    state.smoothShapes = mode == SmoothingModeAntiAlias || mode == SmoothingModeHighQuality;
    return Ok;
  });
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
  return perform([&](GraphicsState& state) {
    state.smoothText =
        hint != TextRenderingHintSingleBitPerPixel && hint != TextRenderingHintSingleBitPerPixelGridFit;
    return Ok;
  });
}

Status Graphics::TranslateTransform(REAL dx, REAL dy) {
  return perform([&](GraphicsState& state) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return InvalidParameter;
    // Goes in front of the existing matrix. After moving by (10, 0) and rotating by 90 degrees,
    // the point (1, 0) is first turned to (0, 1) and then moved to (10, 1).
    cairo_matrix_translate(&state.world, dx, dy);
    return Ok;
  });
}

Status Graphics::RotateTransform(REAL angle) {
  return perform([&](GraphicsState& state) {
    if (!std::isfinite(angle)) return InvalidParameter;
    cairo_matrix_rotate(&state.world, angle * std::numbers::pi / 180);
    return Ok;
  });
}

UINT Graphics::Save() {
  UINT depth = 0;
  perform([&](GraphicsState& state) {
    state.saved.push_back({state.world, state.smoothShapes, state.smoothText});
    // Counted from 1, so 0 can tell that nothing was saved. Restore() accepts 0 and leaves the
    // state alone.
    depth = static_cast<UINT>(state.saved.size());
    return Ok;
  });
  return depth;
}

Status Graphics::Restore(UINT saved) {
  return perform([&](GraphicsState& state) {
    if (saved == 0 || saved > state.saved.size()) return Ok;
    const GraphicsState::Saved& kept = state.saved[saved - 1];
    state.world = kept.world;
    state.smoothShapes = kept.smoothShapes;
    state.smoothText = kept.smoothText;
    // Must follow the copying, since `kept` refers into the vector. With three states saved,
    // restoring 2 leaves only the first.
    state.saved.resize(saved - 1);
    return Ok;
  });
}

Status Graphics::ResetTransform() {
  return perform([](GraphicsState& state) {
    cairo_matrix_init_identity(&state.world);
    return Ok;
  });
}

}  // namespace Gdiplus

/*
 * Measures the drawing area from the window's client area, or from the stored viewport where there
 * is no window, and asks for repainting.
 */
#include "view/scene/handle/handle.h"

#include "platform/user.h"

namespace tervane::view {

PixelRect outputRect(const View& view) {
  if (view.hwnd == nullptr) return view.viewport;
  RECT client{};
  GetClientRect(view.hwnd, &client);
  return {client.left, client.top, client.right, client.bottom};
}

PixelRect viewportRect(const View& view) {
  const PixelRect rect = outputRect(view);
  // Without a window, a viewport from 0 to 800 gives 0 to 799.
  return view.hwnd != nullptr ? rect : PixelRect{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
}

void requestRedraw(const View& view) {
  // In the rendered mode the background is not erased first.
  if (view.hwnd != nullptr) InvalidateRect(view.hwnd, nullptr, !view.isRendered());
}

}  // namespace tervane::view

#include <utility>

#include "platform/linux/user/window.h"

namespace tervane::platform {
namespace {

RECT enclosing(const RECT& a, const RECT& b) {
  if (isEmpty(a)) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

/// In the order of creation. `visit` may create and destroy windows.
template <class Visit>
void forEachChild(HWND parent, Visit visit) {
  HWND last = nullptr;
  const auto isNextChild = [&](const Window& window) {
    return window.isChild() && window.parent == parent && std::less<>()(last, window.handle);
  };
  while (const auto child = Windows::findIf(isNextChild)) visit(last = child->handle);
}

}  // namespace

void expose(HWND handle) {
  ValidateRect(handle, nullptr);
  InvalidateRect(handle, nullptr, TRUE);
  forEachChild(handle, expose);
}

}  // namespace tervane::platform

using namespace tervane::platform;

HDC GetDC(HWND handle) {
  if (handle == nullptr)
    return withoutThrowing(nullptr, [] { return openContext(std::make_shared<Device>()); });
  return withWindow(handle, nullptr, [](Window& window) { return openContext(window.device); });
}

int ReleaseDC(HWND, HDC dc) { return closeContext(dc, Device::kWindow); }

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  return withWindow(handle, FALSE, [&](Window& window) {
    const RECT area = intersection(rect != nullptr ? *rect : kUnclipped, window.clientRect());
    if (isEmpty(area) || !IsWindowVisible(handle)) return TRUE;
    window.invalid = enclosing(window.invalid, area);
    window.needsErasing = window.needsErasing || erase;
    return TRUE;
  });
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
  return withWindow(handle, FALSE, [&](Window& window) {
    const RECT& invalid = window.invalid;
    const bool covers = rect == nullptr || (rect->left <= invalid.left && rect->top <= invalid.top &&
                                            rect->right >= invalid.right && rect->bottom >= invalid.bottom);
    if (covers) {
      window.invalid = {};
      window.needsErasing = false;
    }
    return TRUE;
  });
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL) {
  return withWindow(handle, false, [&](Window& window) {
    if (rect != nullptr) *rect = window.invalid;
    return !isEmpty(window.invalid);
  });
}

BOOL UpdateWindow(HWND handle) {
  if (!IsWindow(handle)) return FALSE;
  if (GetUpdateRect(handle, nullptr, FALSE)) SendMessageW(handle, WM_PAINT, 0, 0);
  forEachChild(handle, UpdateWindow);
  return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
  if (paint == nullptr) return nullptr;
  *paint = {};
  return withWindow(handle, nullptr, [&](Window& window) {
    paint->rcPaint = std::exchange(window.invalid, {});
    paint->hdc = openContext(window.device, paint->rcPaint);
    if (std::exchange(window.needsErasing, false))
      paint->fErase = SendMessageW(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == FALSE;
    return paint->hdc;
  });
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  return paint != nullptr && ReleaseDC(handle, paint->hdc);
}

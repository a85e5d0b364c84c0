/*
 * Creates, adopts, looks up and releases views for the host. Windowed creation ends in
 * zd_create_wnd_ex(), which makes the window first and then asks for the view that belongs to it.
 * Existing controls go through viewOfControl(), whether they are named by handle or by dialog
 * item. A view that gets its callback here has one that can be called without a null check.
 */
#include "tervane/view/control.h"

#include "platform/user.h"
#include "view/scene/handle/entry.h"
#include "view/scene/module.h"

using namespace tervane;
using namespace tervane::view;

namespace {

void installCallback(View& view, zd_callback_fnc callback) {
  view.callback = callback != nullptr ? callback : zdraw_default_callback;
}

}  // namespace

zd_handle_type* zd_create_wnd(HWND parent, HWND* window, int x, int y, int width, int height,
                              zd_callback_fnc callback) {
  return zd_create_wnd_ex(parent, window, x, y, width, height, callback,
                          ZD_WINDOW_HSCROLL | ZD_WINDOW_VSCROLL);
}

zd_handle_type* zd_create_wnd_ex(HWND parent, HWND* window, int x, int y, int width, int height,
                                 zd_callback_fnc callback, uint16_t flags) {
  // Cleared before anything can fail, so the caller finds either a usable window or null.
  if (window != nullptr) *window = nullptr;
  // CreateWindowExW() fails for a class that is not registered yet.
  ensureWindowClass();
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (hasFlag(flags, ZD_WINDOW_HSCROLL)) style |= WS_HSCROLL;
  if (hasFlag(flags, ZD_WINDOW_VSCROLL)) style |= WS_VSCROLL;
  const HWND created = CreateWindowExW(0, windowClassName(), WIDE(""), style, x, y, width, height, parent,
                                       nullptr, moduleInstance(), nullptr);
  View* view = viewOfWindow(created);
  if (view == nullptr) {
    // A window without a view is of no use to the host, which would not learn its handle either.
    if (created != nullptr) DestroyWindow(created);
    return nullptr;
  }
  installCallback(*view, callback);
  if (window != nullptr) *window = created;
  return view;
}

zd_handle_type* zd_create_without_wnd(int x, int y, int width, int height) {
  startGdiplus();
  return createSurfaceView(x, y, width, height);
}

int zd_release(zd_handle_type* handle) { return withView(handle, destroyView); }

zd_handle_type* zd_init_ctrl(HWND dialog, int itemId, zd_callback_fnc callback) {
  return zd_init_zd_ctrl(GetDlgItem(dialog, itemId), callback);
}

zd_handle_type* zd_init_zd_ctrl(HWND control, zd_callback_fnc callback) {
  View* view = viewOfControl(control);
  if (view == nullptr) return nullptr;
  // Adopting a control turns rectangle selection off and leaves its other options as they are.
  view->options &= ~ZD_OPTION_RECTANGLE_SELECTS;
  installCallback(*view, callback);
  return view;
}

zd_handle_type* zd_get_hzd(HWND dialog, int itemId) { return viewOfControl(GetDlgItem(dialog, itemId)); }

// Null for a refused handle and also for a view that was created without a window.
HWND zd_hwnd(zd_handle_type* handle) { return checkedView(handle) != nullptr ? handle->hwnd : nullptr; }

int zd_is_zdraw_window(HWND window) { return viewOfControl(window) != nullptr; }

int zdraw_default_callback(zd_handle_type*, int, int32_t, int32_t) { return 0; }

#pragma once

// Creating, finding and releasing views. A null callback stands for zdraw_default_callback().

#include "tervane/view/types.h"

enum zd_window_flags : uint16_t { ZD_WINDOW_HSCROLL = 0x1, ZD_WINDOW_VSCROLL = 0x2 };

extern "C" {

/// A visible child window with both scroll bars, or with those of `zd_window_flags`. The window owns the
/// handle. Null on failure, and `*window` too.
TERVANE_API zd_handle_type* zd_create_wnd(HWND parent, HWND* window, int x, int y, int width, int height,
                                          zd_callback_fnc callback);
TERVANE_API zd_handle_type* zd_create_wnd_ex(HWND parent, HWND* window, int x, int y, int width, int height,
                                             zd_callback_fnc callback, uint16_t flags);
/// A surface for drawing into device contexts and images, without grid. Null when memory ran out.
TERVANE_API zd_handle_type* zd_create_without_wnd(int x, int y, int width, int height);
/// Frees a view. If it has a window, that stays behind as a blank one.
TERVANE_API int zd_release(zd_handle_type* handle);

/// Attach a callback to a control that a dialog has made, and switch ZD_OPTION_RECTANGLE_SELECTS off. Null
/// if the window is no view control.
TERVANE_API zd_handle_type* zd_init_ctrl(HWND dialog, int itemId, zd_callback_fnc callback);
TERVANE_API zd_handle_type* zd_init_zd_ctrl(HWND control, zd_callback_fnc callback);
TERVANE_API zd_handle_type* zd_get_hzd(HWND dialog, int itemId);
/// Null for a window-less or bad handle.
TERVANE_API HWND zd_hwnd(zd_handle_type* handle);
/// 1 or 0.
TERVANE_API int zd_is_zdraw_window(HWND window);

/// Answers 0 to everything.
TERVANE_API int zdraw_default_callback(zd_handle_type* handle, int code, int32_t p1, int32_t p2);
/// The window procedure, for hosts that forward messages.
TERVANE_API intptr_t zd_wndproc_func(HWND window, unsigned message, uintptr_t wParam, intptr_t lParam);
}

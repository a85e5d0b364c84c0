#pragma once

// Window messages, their parameters, the queue and timers.

#include "platform/linux/drawing_types.h"

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_USER = 0x0400;

inline constexpr int MK_LBUTTON = 0x01;
inline constexpr int MK_RBUTTON = 0x02;
inline constexpr int MK_SHIFT = 0x04;
inline constexpr int MK_CONTROL = 0x08;
inline constexpr int MK_MBUTTON = 0x10;

inline constexpr int WHEEL_DELTA = 120;
inline constexpr int HTCLIENT = 1;
inline constexpr int SIZE_RESTORED = 0;
inline constexpr int DLGC_WANTALLKEYS = 0x0004;

inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;

constexpr WORD LOWORD(UINT_PTR value) { return static_cast<WORD>(value); }
constexpr WORD HIWORD(UINT_PTR value) { return static_cast<WORD>(value >> 16); }
constexpr WPARAM MAKEWPARAM(int low, int high) { return LOWORD(low) | WPARAM{LOWORD(high)} << 16; }
constexpr LPARAM MAKELPARAM(int low, int high) { return static_cast<LPARAM>(MAKEWPARAM(low, high)); }
constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM value) { return static_cast<SHORT>(HIWORD(value)); }

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

extern "C" {

TERVANE_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
TERVANE_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Gives posted messages first, then WM_PAINT for invalid windows, then WM_TIMER for timers that are due.
TERVANE_API BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove);
TERVANE_API LRESULT DispatchMessageW(const MSG* message);
TERVANE_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Timers belong to a window and run on GetTickCount.
TERVANE_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
TERVANE_API BOOL KillTimer(HWND window, UINT_PTR id);
}

#pragma once

// Window classes, windows, painting and scroll bars. A window is all client area and has pixels of its own,
// which no other window covers. The classes "STATIC", "BUTTON" and "EDIT" exist, and just hold their text.

#include "platform/linux/user/api/messages.h"

using ATOM = WORD;

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_USERDATA = -21;
inline constexpr int GCLP_WNDPROC = -24;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;

inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINELEFT = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_LINERIGHT = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGELEFT = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_PAGERIGHT = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_ENDSCROLL = 8;

inline constexpr UINT SIF_RANGE = 0x01;
inline constexpr UINT SIF_PAGE = 0x02;
inline constexpr UINT SIF_POS = 0x04;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x08;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = 0x17;

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  ///< A brush, or a COLOR_ index plus 1.
  const WCHAR* lpszMenuName;
  const WCHAR* lpszClassName;
};

struct CREATESTRUCTW {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy, cx, y, x;
  LONG style;
  const WCHAR* lpszName;
  const WCHAR* lpszClass;
  DWORD dwExStyle;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin, nMax;
  UINT nPage;
  int nPos, nTrackPos;
};

extern "C" {

/// Class names are compared without regard to ASCII case, and every class is global.
TERVANE_API ATOM RegisterClassW(const WNDCLASSW* windowClass);
/// Fails while a window of the class exists.
TERVANE_API BOOL UnregisterClassW(const WCHAR* name, HINSTANCE instance);
TERVANE_API BOOL GetClassInfoW(HINSTANCE instance, const WCHAR* name, WNDCLASSW* windowClass);
TERVANE_API int GetClassNameW(HWND window, WCHAR* buffer, int size);
TERVANE_API ULONG_PTR GetClassLongPtrW(HWND window, int index);

/// `parent` is the owner unless the style has WS_CHILD, and then `menu` is the child's id.
TERVANE_API HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* title, DWORD style,
                                 int x, int y, int width, int height, HWND parent, HMENU menu,
                                 HINSTANCE instance, void* parameter);
/// Destroys the children and the owned windows too.
TERVANE_API BOOL DestroyWindow(HWND window);
TERVANE_API BOOL IsWindow(HWND window);
TERVANE_API BOOL ShowWindow(HWND window, int command);
TERVANE_API BOOL IsWindowVisible(HWND window);
TERVANE_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

TERVANE_API HWND GetParent(HWND window);
TERVANE_API HWND GetDlgItem(HWND parent, int id);
/// Finds a top-level window; null matches any class or title.
TERVANE_API HWND FindWindowW(const WCHAR* className, const WCHAR* title);

/// `index` is an offset into the class's extra window bytes, or a GWL_ or GWLP_ constant.
TERVANE_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
TERVANE_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

TERVANE_API BOOL SetWindowTextW(HWND window, const WCHAR* text);
TERVANE_API int GetWindowTextW(HWND window, WCHAR* buffer, int size);
TERVANE_API BOOL SetDlgItemTextW(HWND parent, int id, const WCHAR* text);
TERVANE_API UINT GetDlgItemTextW(HWND parent, int id, WCHAR* buffer, int size);

TERVANE_API BOOL GetClientRect(HWND window, RECT* rect);
TERVANE_API BOOL GetWindowRect(HWND window, RECT* rect);
TERVANE_API BOOL ClientToScreen(HWND window, POINT* point);
TERVANE_API BOOL ScreenToClient(HWND window, POINT* point);

/// The context of a null window has no pixels; it serves for measuring and as a model for others.
TERVANE_API HDC GetDC(HWND window);
TERVANE_API int ReleaseDC(HWND window, HDC dc);
TERVANE_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

/// The invalid part of a window is kept as one enclosing rectangle. A hidden window has none.
TERVANE_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
TERVANE_API BOOL ValidateRect(HWND window, const RECT* rect);
TERVANE_API BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
TERVANE_API BOOL UpdateWindow(HWND window);
TERVANE_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
TERVANE_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

/// Page and position are kept within the range. Returns the position.
TERVANE_API int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
TERVANE_API BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
/// Returns the previous position.
TERVANE_API int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
TERVANE_API int GetScrollPos(HWND window, int bar);
}

#pragma once

// Message boxes, the clipboard, cursors and the system's colours.

#include "platform/linux/drawing_types.h"

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONSTOP = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

inline constexpr UINT CF_UNICODETEXT = 13;

#define MAKEINTRESOURCEW(id) (reinterpret_cast<WCHAR*>(static_cast<ULONG_PTR>(static_cast<WORD>(id))))
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;

extern "C" {

/// The box goes to the standard error stream and is answered with IDOK, unless a hook takes it.
TERVANE_API int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
TERVANE_API int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);

/// The clipboard is the process's own, and open to one thread at a time. It owns the blocks it is given.
TERVANE_API BOOL OpenClipboard(HWND owner);
TERVANE_API BOOL CloseClipboard();
TERVANE_API BOOL EmptyClipboard();
TERVANE_API HANDLE SetClipboardData(UINT format, HANDLE block);
TERVANE_API HANDLE GetClipboardData(UINT format);
TERVANE_API BOOL IsClipboardFormatAvailable(UINT format);

/// Cursors have no image here: a handle stands for its resource number, and is the same each time.
TERVANE_API HCURSOR LoadCursorW(HINSTANCE instance, const WCHAR* resource);
TERVANE_API BOOL DestroyCursor(HCURSOR cursor);
TERVANE_API HCURSOR GetCursor();
TERVANE_API HCURSOR SetCursor(HCURSOR cursor);

TERVANE_API DWORD GetSysColor(int index);
TERVANE_API LONG GetDialogBaseUnits();
}

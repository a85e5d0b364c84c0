#pragma once

#include "platform/linux/types.h"

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

extern "C" {

TERVANE_API int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
TERVANE_API int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);
}

#pragma once

#include "platform/linux/types.h"

using LCID = DWORD;

inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr DWORD NORM_IGNORECASE = 0x1;
inline constexpr int CSTR_LESS_THAN = 1;
inline constexpr int CSTR_EQUAL = 2;
inline constexpr int CSTR_GREATER_THAN = 3;

extern "C" {

/// Compares in the language-neutral order, whatever the locale. A length of -1 means up to the terminator.
/// Returns a CSTR_ value, or 0 on failure.
TERVANE_API int CompareStringW(LCID locale, DWORD flags, const WCHAR* a, int lengthA, const WCHAR* b,
                               int lengthB);

/// Change `length` units in place and return that length.
TERVANE_API DWORD CharUpperBuffW(WCHAR* text, DWORD length);
TERVANE_API DWORD CharLowerBuffW(WCHAR* text, DWORD length);
}

#pragma once

#include "platform/linux/types.h"

/// The system code page, which is 1252 here.
inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

extern "C" {

/// Both know UTF-8, ISO 8859 and the Windows code pages but 932, and take no flags. A `length` of -1 means
/// up to and including the terminator; a `capacity` of 0 asks for the size only. They return the units
/// written, or 0 on failure. Malformed text becomes U+FFFD; a character that the code page lacks becomes
/// its nearest likeness or '?'.
TERVANE_API int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int length, WCHAR* out,
                                    int capacity);
TERVANE_API int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* text, int length, char* out,
                                    int capacity, std::nullptr_t defaultCharacter,
                                    std::nullptr_t usedDefault);
}

#pragma once

#include "platform/linux/types.h"

inline constexpr UINT GMEM_FIXED = 0x00;
inline constexpr UINT GMEM_MOVEABLE = 0x02;
inline constexpr UINT GMEM_ZEROINIT = 0x40;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

extern "C" {

/// The bytes that a block from malloc really has room for.
TERVANE_API size_t _msize(void* block);

/// Global blocks carry data to the clipboard and to streams. Here they start zeroed and never move.
TERVANE_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T size);
TERVANE_API SIZE_T GlobalSize(HGLOBAL block);
TERVANE_API void* GlobalLock(HGLOBAL block);
/// Returns whether the block is still locked.
TERVANE_API BOOL GlobalUnlock(HGLOBAL block);
/// Returns null.
TERVANE_API HGLOBAL GlobalFree(HGLOBAL block);
}

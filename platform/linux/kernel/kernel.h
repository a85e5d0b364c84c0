#pragma once

#include "platform/linux/types.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

extern "C" {

/// The bytes that a block from malloc really has room for.
TERVANE_API size_t _msize(void* block);
}

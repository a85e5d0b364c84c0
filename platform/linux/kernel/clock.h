#pragma once

#include "platform/linux/types.h"

extern "C" {

/// Milliseconds since an arbitrary moment; wraps around after 49 days.
TERVANE_API DWORD GetTickCount();
TERVANE_API void Sleep(DWORD milliseconds);
}

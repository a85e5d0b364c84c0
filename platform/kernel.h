#pragma once

// Files, code pages, global memory, the clock and the environment.

#ifdef _WIN32
#include "platform/windows/base.h"
#else
#include "platform/linux/kernel/kernel.h"
#endif

#pragma once

// Streams over global memory.

#ifdef _WIN32
#include "platform/windows/base.h"

#include <objbase.h>
#else
#include "platform/linux/com/com.h"
#endif

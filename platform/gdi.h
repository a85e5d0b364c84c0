#pragma once

// Device contexts, pens, brushes, fonts and aliased drawing.

#ifdef _WIN32
#include "platform/windows/base.h"
#else
#include "platform/linux/gdi/gdi.h"
#endif

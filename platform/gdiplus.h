#pragma once

// Images, their codecs and antialiased drawing, through the C++ classes of GDI+.

#ifdef _WIN32
#include "platform/com.h"

#include <gdiplus.h>
#else
#include "platform/linux/gdiplus/gdiplus.h"
#endif

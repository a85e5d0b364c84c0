#pragma once

// The classes of GDI+ that the library and its hosts use, drawing with Cairo.

#include "platform/linux/gdiplus/api/basics.h"
#include "platform/linux/gdiplus/api/graphics.h"
#include "platform/linux/gdiplus/api/images.h"
#include "platform/linux/gdiplus/api/tools.h"

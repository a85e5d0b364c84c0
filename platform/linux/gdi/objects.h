#pragma once

#include <memory>
#include <variant>

#include "platform/linux/gdi/gdi.h"
#include "platform/linux/raster/surface.h"

namespace tervane::platform {

struct GdiPen {
  int style;
  int width;
  COLORREF colour;
};

struct GdiBrush {
  bool hollow;
  COLORREF colour;
};

using GdiBitmap = std::shared_ptr<Surface>;
using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush, LOGFONTW, GdiBitmap>;

/// What a stock or created handle stands for; the empty alternative for any other.
GdiObject gdiObjectOf(HGDIOBJ handle);

/// The bitmap without pixels that a new memory context has.
HGDIOBJ stockBitmap();

}  // namespace tervane::platform

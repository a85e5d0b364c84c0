#pragma once

#include <memory>
#include <vector>

#include "platform/linux/gdi/objects.h"
#include "platform/linux/handle_table.h"
#include "platform/linux/without_throwing.h"

namespace tervane::platform {

/// What a context draws on. All contexts of one window share it.
struct Device {
  enum Kind {
    kWindow,
    kMemory,
    kImage,  ///< A GDI+ bitmap, lent out by its Graphics.
  };

  Kind kind = kWindow;
  std::shared_ptr<Surface> surface;  ///< May be null.
  bool hasAlpha = false;
  int pixelFormat = 0;  ///< Of OpenGL; 0 until one is set.
};

template <class Object>
struct Selected {
  Selected(HGDIOBJ selected) : handle(selected), object(std::get<Object>(gdiObjectOf(selected))) {}

  HGDIOBJ handle;
  Object object;
};

/// From logical coordinates to pixels.
struct Mapping {
  int mode = MM_TEXT;
  POINT windowOrigin{};
  POINT viewportOrigin{};
  SIZE windowExtent{1, 1};
  SIZE viewportExtent{1, 1};

  double scaleX() const { return static_cast<double>(viewportExtent.cx) / windowExtent.cx; }
  double scaleY() const { return static_cast<double>(viewportExtent.cy) / windowExtent.cy; }
  POINT toDevice(POINT logical) const;
  RECT toDevice(const RECT& logical) const;
};

/// The nearest pixel coordinate within the rasteriser's range.
LONG nearestPixel(double value);

/// All that SaveDC keeps.
struct DrawingState {
  Selected<GdiPen> pen = GetStockObject(BLACK_PEN);
  Selected<GdiBrush> brush = GetStockObject(WHITE_BRUSH);
  Selected<LOGFONTW> font = GetStockObject(SYSTEM_FONT);
  Selected<GdiBitmap> bitmap = stockBitmap();
  int mix = R2_COPYPEN;
  int backgroundMode = OPAQUE;
  COLORREF backgroundColour = RGB(255, 255, 255);
  COLORREF textColour = RGB(0, 0, 0);
  UINT textAlignment = TA_LEFT | TA_TOP;
  POINT position{};
  Mapping mapping;
};

inline constexpr RECT kUnclipped{0, 0, Surface::kMaxSide, Surface::kMaxSide};

struct DeviceContext : DrawingState {
  std::shared_ptr<Device> device;
  RECT clip = kUnclipped;
  std::vector<DrawingState> saved;

  /// Empty if the device has none.
  const Surface& surface() const { return device->surface ? *device->surface : processWide<Surface>(); }
  RECT visibleArea() const { return intersection(clip, surface().bounds()); }
};

using DeviceContexts = HandleTable<HDC, DeviceContext>;

/// Null if memory is short.
HDC openContext(std::shared_ptr<Device> device, const RECT& clip = kUnclipped);
/// Fails for a context on another kind of device.
bool closeContext(HDC dc, Device::Kind kind);

/// Returns `work(the context)`, or `failure` if `dc` is none or memory runs out.
template <class Work>
auto withContext(HDC dc, std::invoke_result_t<Work, DeviceContext&> failure, Work&& work) {
  const auto context = DeviceContexts::find(dc);
  return context ? withoutThrowing(failure, [&] { return work(*context); }) : failure;
}

}  // namespace tervane::platform

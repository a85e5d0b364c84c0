/*
 * Keeps device contexts behind handles: opens and closes them, exchanges their settings and
 * selected objects, and maps logical coordinates to pixels. Setters go through withContext, which
 * turns an unknown handle or a lack of memory into the caller's failure value. SaveDC and
 * RestoreDC stack the DrawingState part alone, so device and clip stay as they are. A memory
 * context draws on its selected bitmap, so a change of bitmap must be followed by
 * drawOnSelectedBitmap.
 */
#include "platform/linux/gdi/device_context.h"

#include <cmath>
#include <utility>

#include "platform/linux/raster/aliased.h"

namespace tervane::platform {
namespace {

// Value is deduced from the member and the new value; std::type_identity_t keeps the failure value
// out of deduction, so that a plain 0 converts to it.
template <class Value>
Value exchangeSetting(HDC dc, Value DrawingState::*setting, Value value,
                      std::type_identity_t<Value> failure) {
  return withContext(dc, failure,
                     [&](DeviceContext& context) { return std::exchange(context.*setting, value); });
}

BOOL setOrigin(HDC dc, POINT Mapping::*origin, POINT value, POINT* previous) {
  return withContext(dc, FALSE, [&](DeviceContext& context) {
    if (previous != nullptr) *previous = context.mapping.*origin;
    context.mapping.*origin = value;
    return TRUE;
  });
}

BOOL setExtent(HDC dc, SIZE Mapping::*extent, SIZE value, SIZE* previous) {
  return withContext(dc, FALSE, [&](DeviceContext& context) {
    if (previous != nullptr) *previous = context.mapping.*extent;
    // Outside MM_ANISOTROPIC the call succeeds but stores nothing, which keeps the scale of
    // MM_TEXT at 1.
    if (context.mapping.mode != MM_ANISOTROPIC) return TRUE;
    // A zero window extent would make the scale divide by zero, and a zero viewport extent would
    // give a scale of 0, by which text measuring divides.
    if (value.cx == 0 || value.cy == 0) return FALSE;
    context.mapping.*extent = value;
    return TRUE;
  });
}

// The slot holds a copy of the object beside its handle, so drawing does not depend on the handle
// staying in the table.
template <class Object>
HGDIOBJ select(Selected<Object>& slot, HGDIOBJ handle, const Object& object) {
  slot.object = object;
  return std::exchange(slot.handle, handle);
}

void drawOnSelectedBitmap(DeviceContext& context) {
  if (context.device->kind == Device::kMemory) context.device->surface = context.bitmap.object;
}

}  // namespace

// Halves round up: 2.5 gives 3 and -2.5 gives -2. The clamp comes before the cast because
// converting a double beyond the range of LONG is undefined.
LONG nearestPixel(double value) {
  return static_cast<LONG>(
      std::clamp<double>(std::floor(value + 0.5), -kMaxRasterCoordinate, kMaxRasterCoordinate));
}

// With window origin 10, window extent 100, viewport extent 200 and viewport origin 5, x = 30
// becomes (30 - 10) * 2 + 5 = 45. Subtracting in double avoids integer overflow.
POINT Mapping::toDevice(POINT logical) const {
  return {nearestPixel((static_cast<double>(logical.x) - windowOrigin.x) * scaleX() + viewportOrigin.x),
          nearestPixel((static_cast<double>(logical.y) - windowOrigin.y) * scaleY() + viewportOrigin.y)};
}

// Extents of opposite sign mirror an axis: at scale -1, top 10 and bottom 20 map to -10 and -20,
// which are put back in order as -20 and -10.
RECT Mapping::toDevice(const RECT& logical) const {
  const POINT a = toDevice(POINT{logical.left, logical.top});
  const POINT b = toDevice(POINT{logical.right, logical.bottom});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

HDC openContext(std::shared_ptr<Device> device, const RECT& clip) {
  return withoutThrowing(nullptr, [&] {
    auto context = std::make_shared<DeviceContext>();
    context->device = std::move(device);
    context->clip = clip;
    return DeviceContexts::add(std::move(context));
  });
}

bool closeContext(HDC dc, Device::Kind kind) {
  const auto context = DeviceContexts::find(dc);
  // The kind is tested before the removal, so DeleteDC on a window's context fails and leaves that
  // context open.
  return context && context->device->kind == kind && DeviceContexts::remove(dc);
}

}  // namespace tervane::platform

using namespace tervane::platform;

HDC CreateCompatibleDC(HDC) {
  // The device is allocated before openContext is entered, so its own guard would not catch that
  // failure.
  return withoutThrowing(nullptr,
                         [] { return openContext(std::make_shared<Device>(Device{Device::kMemory})); });
}

BOOL DeleteDC(HDC dc) { return closeContext(dc, Device::kMemory); }

int SaveDC(HDC dc) {
  return withContext(dc, 0, [](DeviceContext& context) {
    // Copies just the DrawingState base of the context. The result is the new depth, so the first
    // save returns 1.
    context.saved.push_back(context);
    return static_cast<int>(context.saved.size());
  });
}

BOOL RestoreDC(HDC dc, int level) {
  return withContext(dc, FALSE, [&](DeviceContext& context) {
    // With three states saved, level -1 gives index 2 and level 2 gives index 1. Level 0 gives -1
    // and fails.
    const ptrdiff_t index = level < 0 ? std::ssize(context.saved) + level : level - 1;
    if (index < 0 || index >= std::ssize(context.saved)) return FALSE;
    static_cast<DrawingState&>(context) = context.saved[index];
    // Drops the restored state and those saved after it; the copy above must come first.
    context.saved.erase(context.saved.begin() + index, context.saved.end());
    drawOnSelectedBitmap(context);
    return TRUE;
  });
}

int GetDeviceCaps(HDC dc, int index) {
  if (!DeviceContexts::find(dc)) return 0;
  switch (index) {
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
  return withContext(dc, nullptr, [&](DeviceContext& context) -> HGDIOBJ {
    const GdiObject object = gdiObjectOf(handle);
    if (const auto* pen = std::get_if<GdiPen>(&object)) return select(context.pen, handle, *pen);
    if (const auto* brush = std::get_if<GdiBrush>(&object)) return select(context.brush, handle, *brush);
    if (const auto* font = std::get_if<LOGFONTW>(&object)) return select(context.font, handle, *font);

    const auto* bitmap = std::get_if<GdiBitmap>(&object);
    // A stock bitmap passes this test, since the variant holds a bitmap even when its pointer is
    // null. Selecting it again detaches the surface.
    if (bitmap == nullptr || context.device->kind != Device::kMemory) return nullptr;
    const HGDIOBJ previous = select(context.bitmap, handle, *bitmap);
    drawOnSelectedBitmap(context);
    return previous;
  });
}

int GetROP2(HDC dc) {
  return withContext(dc, 0, [](DeviceContext& context) { return context.mix; });
}

int SetROP2(HDC dc, int mix) {
  constexpr int kMixCount = 16;
  // inkOf reads the mode less one as a four-bit table, hence the range from 1 to 16. No valid mode
  // is 0, so 0 can report failure.
  return mix >= 1 && mix <= kMixCount ? exchangeSetting(dc, &DrawingState::mix, mix, 0) : 0;
}

int SetBkMode(HDC dc, int mode) { return exchangeSetting(dc, &DrawingState::backgroundMode, mode, 0); }

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  return exchangeSetting(dc, &DrawingState::backgroundColour, colour, CLR_INVALID);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  return exchangeSetting(dc, &DrawingState::textColour, colour, CLR_INVALID);
}

UINT SetTextAlign(HDC dc, UINT alignment) {
  return exchangeSetting(dc, &DrawingState::textAlignment, alignment, GDI_ERROR);
}

int SetMapMode(HDC dc, int mode) {
  if (mode != MM_TEXT && mode != MM_ANISOTROPIC) return 0;
  return withContext(dc, 0, [&](DeviceContext& context) {
    // Going back to MM_TEXT resets the scale to 1 but leaves both origins alone.
    if (mode == MM_TEXT) context.mapping.windowExtent = context.mapping.viewportExtent = {1, 1};
    return std::exchange(context.mapping.mode, mode);
  });
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
  return setOrigin(dc, &Mapping::windowOrigin, {x, y}, previous);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  return setOrigin(dc, &Mapping::viewportOrigin, {x, y}, previous);
}

BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous) {
  return setExtent(dc, &Mapping::windowExtent, {x, y}, previous);
}

BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous) {
  return setExtent(dc, &Mapping::viewportExtent, {x, y}, previous);
}

/*
 * Creates, looks up and deletes pens, brushes, fonts and bitmaps. Created objects live in a handle
 * table, while stock objects are built on demand from the number in their handle and take no
 * storage. gdiObjectOf joins both sources and returns a copy of the variant; for a bitmap that
 * copy shares the surface, which lives until its last holder lets go.
 */
#include "platform/linux/gdi/objects.h"

#include "platform/linux/handle_table.h"
#include "platform/linux/without_throwing.h"

namespace tervane::platform {
namespace {

using Objects = HandleTable<HGDIOBJ, GdiObject>;

/// Stock handles lie between the numbers of the system colours and the handles of created objects.
constexpr uintptr_t kFirstStockHandle = 0x1000;
// Must differ from the other stock indices in the switch below; its handle is 0x1000 + 21 =
// 0x1015.
constexpr int kStockBitmap = 21;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

GdiObject stockObject(uintptr_t index) {
  switch (index) {
    case WHITE_BRUSH: return GdiBrush{false, kWhite};
    case BLACK_BRUSH: return GdiBrush{false, kBlack};
    case NULL_BRUSH: return GdiBrush{true, kBlack};
    case WHITE_PEN: return GdiPen{PS_SOLID, 0, kWhite};
    case BLACK_PEN: return GdiPen{PS_SOLID, 0, kBlack};
    case NULL_PEN: return GdiPen{PS_NULL, 0, kBlack};
    case SYSTEM_FONT: return LOGFONTW{.lfHeight = 16, .lfWeight = FW_BOLD};
    case DEFAULT_GUI_FONT: return LOGFONTW{.lfHeight = -11, .lfWeight = FW_NORMAL};
    // The pointer is null, but the variant still holds the bitmap alternative, so exists() accepts
    // it.
    case kStockBitmap: return GdiBitmap();
    default: return {};
  }
}

bool exists(const GdiObject& object) { return !std::holds_alternative<std::monostate>(object); }

template <class Handle>
Handle create(const GdiObject& object) {
  return static_cast<Handle>(
      withoutThrowing(nullptr, [&] { return Objects::add(std::make_shared<GdiObject>(object)); }));
}

// Null if memory is short or allocate refuses the size.
GdiBitmap newBitmap(int width, int height, Surface::RowOrder order) {
  GdiBitmap bitmap = withoutThrowing(nullptr, [] { return std::make_shared<Surface>(); });
  return bitmap && bitmap->allocate(width, height, order) ? bitmap : nullptr;
}

}  // namespace

GdiObject gdiObjectOf(HGDIOBJ handle) {
  if (const auto created = Objects::find(handle)) return *created;
  // BLACK_PEN has the handle 0x1007, which gives index 7. A handle below 0x1000 wraps to a huge
  // unsigned index and ends in the empty alternative.
  return stockObject(reinterpret_cast<uintptr_t>(handle) - kFirstStockHandle);
}

HGDIOBJ stockBitmap() { return GetStockObject(kStockBitmap); }

}  // namespace tervane::platform

using namespace tervane::platform;

HPEN CreatePen(int style, int width, COLORREF colour) {
  // An unknown style becomes solid instead of failing. The width is stored as given; penWidth
  // brings it into range when drawing.
  const bool known = style >= PS_SOLID && style <= PS_NULL;
  return create<HPEN>(GdiPen{known ? style : PS_SOLID, width, colour});
}

HBRUSH CreateSolidBrush(COLORREF colour) { return create<HBRUSH>(GdiBrush{false, colour}); }

HFONT CreateFontIndirectW(const LOGFONTW* font) { return font != nullptr ? create<HFONT>(*font) : nullptr; }

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  const GdiBitmap bitmap = newBitmap(width, height, Surface::kTopDown);
  return bitmap ? create<HBITMAP>(bitmap) : nullptr;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE section, DWORD) {
  // Cleared first, so that the caller finds null after each failure below.
  if (bits != nullptr) *bits = nullptr;
  if (info == nullptr || section != nullptr) return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  // The lower bound on the height keeps std::abs from overflowing on the smallest LONG.
  if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biHeight < -Surface::kMaxSide)
    return nullptr;

  // A height of -480 makes 480 rows with the top row first; 480 makes as many from the bottom up.
  const GdiBitmap bitmap = newBitmap(header.biWidth, std::abs(header.biHeight),
                                     header.biHeight < 0 ? Surface::kTopDown : Surface::kBottomUp);
  const HBITMAP handle = bitmap ? create<HBITMAP>(bitmap) : nullptr;
  // The pointer leads into the surface itself, so it is valid as long as the table or a context
  // holds the bitmap.
  if (handle != nullptr && bits != nullptr) *bits = bitmap->memory();
  return handle;
}

HGDIOBJ GetStockObject(int index) {
  return exists(stockObject(index)) ? reinterpret_cast<HGDIOBJ>(kFirstStockHandle + index) : nullptr;
}

// Stock objects are not in the table, so deleting one changes nothing and still reports success.
BOOL DeleteObject(HGDIOBJ object) { return Objects::remove(object) || exists(gdiObjectOf(object)); }

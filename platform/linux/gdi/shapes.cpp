/*
 * Draws pixels, lines, polygons, ellipses, filled rectangles and block copies on a context's
 * surface. Coordinates go through the context's mapping first; Raster then does the drawing within
 * the clip, with an Ink that combines a colour and a mix mode. The current position links MoveToEx
 * and LineTo and is kept in logical units. BitBlt copies rows directly and so does its own
 * clipping.
 */
#include <cmath>
#include <cstring>

#include "platform/linux/gdi/device_context.h"
#include "platform/linux/raster/aliased.h"
#include "platform/linux/user/user.h"

using namespace tervane::platform;

namespace {

constexpr Ink kNoInk;

/// A mix mode less one is a truth table, indexed by twice the colour's bit plus the pixel's bit. What GDI
/// touches becomes opaque, which makes it show on a GDI+ bitmap.
Ink inkOf(COLORREF colour, int mix) {
  // R2_COPYPEN is 13, and 12 is binary 1100: entries 2 and 3 are set, so the result is the colour.
  // R2_XORPEN is 7, and 6 is binary 0110: the result is 1 where colour and pixel differ.
  const Pixel source = pixelOf(colour);
  const auto entry = [&](int index) { return ((mix - 1) >> index & 1) != 0 ? ~Pixel{0} : Pixel{0}; };
  const Pixel overZeros = (~source & entry(0)) | (source & entry(2));
  const Pixel overOnes = (~source & entry(1)) | (source & entry(3));
  // For a pair (a, b), (pixel & a) ^ b gives overZeros where the pixel's bit is 0 and overOnes
  // where it is 1. The opaque bits have a = 0 and b = 1, so they end up set whatever the mix.
  return {(overZeros ^ overOnes) & ~kOpaque, overZeros | kOpaque};
}

// The arrays are static because the returned span still refers to them after the call. A solid pen
// gets an empty span.
std::span<const uint8_t> dashesOf(int style) {
  static constexpr uint8_t kDash[] = {18, 6};
  static constexpr uint8_t kDot[] = {3, 3};
  static constexpr uint8_t kDashDot[] = {9, 6, 3, 6};
  static constexpr uint8_t kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
  }
}

Raster rasterOf(const DeviceContext& context) { return {context.surface(), context.clip}; }

/// In pixels; 0 for the null pen.
int penWidth(const DeviceContext& context) {
  const GdiPen& pen = context.pen.object;
  // The horizontal scale alone counts, without its sign. Width 3 at scale 0.5 gives 1.5, rounded
  // to 2; width 0, as in the stock pens, gives 1.
  return pen.style == PS_NULL ? 0 : std::max(1, nearestPixel(std::abs(pen.width * context.mapping.scaleX())));
}

Ink brushInk(const DeviceContext& context) {
  return context.brush.object.hollow ? kNoInk : inkOf(context.brush.object.colour, context.mix);
}

// Dashes and gaps apply at a width of one pixel. In OPAQUE mode the gaps take the background
// colour, through the same mix as the pen. Width 0, the null pen, draws nothing.
void stroke(const DeviceContext& context, POINT from, POINT to) {
  const GdiPen& pen = context.pen.object;
  const Ink mark = inkOf(pen.colour, context.mix);
  const int width = penWidth(context);
  if (width == 1) {
    const Ink gap = context.backgroundMode == OPAQUE ? inkOf(context.backgroundColour, context.mix) : kNoInk;
    rasterOf(context).thinLine(from, to, dashesOf(pen.style), mark, gap);
  } else if (width > 1) {
    rasterOf(context).wideLine(from, to, width, mark);
  }
}

Pixel* pixelAt(const DeviceContext& context, int x, int y) {
  const POINT point = context.mapping.toDevice(POINT{x, y});
  return rasterOf(context).at(point.x, point.y);
}

RECT moved(const RECT& rect, LONG dx, LONG dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}  // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
  return withContext(dc, CLR_INVALID, [&](DeviceContext& context) {
    const Pixel* pixel = pixelAt(context, x, y);
    return pixel != nullptr ? colourOf(*pixel) : CLR_INVALID;
  });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  return withContext(dc, CLR_INVALID, [&](DeviceContext& context) {
    Pixel* pixel = pixelAt(context, x, y);
    if (pixel == nullptr) return CLR_INVALID;
    inkOf(colour, context.mix).apply(*pixel);
    // Returns the colour asked for, which under a mix such as R2_XORPEN need not be the one now in
    // the surface.
    return colour;
  });
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  return withContext(dc, FALSE, [&](DeviceContext& context) {
    if (previous != nullptr) *previous = context.position;
    context.position = {x, y};
    return TRUE;
  });
}

BOOL LineTo(HDC dc, int x, int y) {
  return withContext(dc, FALSE, [&](DeviceContext& context) {
    // The start is mapped here, not in MoveToEx, so a mapping changed in between applies to both
    // ends. It must be read before the position is overwritten.
    const POINT from = context.mapping.toDevice(context.position);
    context.position = {x, y};
    stroke(context, from, context.mapping.toDevice(context.position));
    return TRUE;
  });
}

BOOL Polygon(HDC dc, const POINT* corners, int count) {
  if (corners == nullptr || count < 2) return FALSE;
  return withContext(dc, FALSE, [&](DeviceContext& context) {
    std::vector<POINT> pixels(corners, corners + count);
    for (POINT& corner : pixels) corner = context.mapping.toDevice(corner);
    // The fill comes first, so that the outline lies on top of it.
    rasterOf(context).fillPolygon(pixels, brushInk(context));
    // The remainder closes the figure: three corners give the edges 0-1, 1-2 and 2-0. As thin
    // lines leave out their end point, two edges do not both ink the corner they share.
    for (int i = 0; i < count; ++i) stroke(context, pixels[i], pixels[(i + 1) % count]);
    return TRUE;
  });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return withContext(dc, FALSE, [&](DeviceContext& context) {
    const RECT box = context.mapping.toDevice(RECT{left, top, right, bottom});
    const int width = penWidth(context);
    // Centres the outline on the edge of the box: a width of 5 reaches 2 pixels beyond it, a width
    // of 1 none.
    const int overhang = width / 2;
    rasterOf(context).ellipse(
        {box.left - overhang, box.top - overhang, box.right + overhang, box.bottom + overhang}, width,
        inkOf(context.pen.object.colour, context.mix), brushInk(context));
    return TRUE;
  });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH handle) {
  constexpr uintptr_t kSystemColourCount = 31;
  // Handles 1 to 31 stand for a system colour plus one, so 6 means colour 5. A null handle wraps
  // to the largest value and falls through to gdiObjectOf.
  const uintptr_t systemColour = reinterpret_cast<uintptr_t>(handle) - 1;
  const GdiObject object = systemColour < kSystemColourCount
                               ? GdiBrush{false, GetSysColor(static_cast<int>(systemColour))}
                               : gdiObjectOf(handle);
  const auto* brush = std::get_if<GdiBrush>(&object);
  if (rect == nullptr || brush == nullptr) return FALSE;
  return withContext(dc, FALSE, [&](DeviceContext& context) {
    // The context's mix mode is ignored here, and a hollow brush succeeds without drawing.
    if (!brush->hollow)
      rasterOf(context).fillRect(context.mapping.toDevice(*rect), inkOf(brush->colour, R2_COPYPEN));
    return TRUE;
  });
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC sourceDc, int sourceX, int sourceY,
            DWORD operation) {
  const auto source = DeviceContexts::find(sourceDc);
  if (!source || operation != SRCCOPY) return FALSE;
  return withContext(dc, FALSE, [&](DeviceContext& target) {
    const POINT to = target.mapping.toDevice(POINT{x, y});
    const POINT from = source->mapping.toDevice(POINT{sourceX, sourceY});
    const LONG dx = to.x - from.x;
    const LONG dy = to.y - from.y;
    // The size is taken as pixels and is not scaled; just the two corners go through their
    // mappings.
    const RECT asked = moved({0, 0, nearestPixel(width), nearestPixel(height)}, to.x, to.y);
    // The source's bounds are shifted into target coordinates, so that the area has pixels on both
    // sides. The source's clip plays no part.
    const RECT area =
        intersection(intersection(asked, target.visibleArea()), moved(source->surface().bounds(), dx, dy));
    if (isEmpty(area)) return TRUE;

    // Within one surface, rows must be taken before they are overwritten.
    for (int i = 0; i < area.bottom - area.top; ++i) {
      // With dy = 1, row 5 is read from row 4. Going down from the top would already have
      // overwritten row 4, so a downward move starts at the bottom.
      const int row = dy > 0 ? area.bottom - 1 - i : area.top + i;
      const std::span pixels(target.surface().row(row) + area.left, area.right - area.left);
      // Source and target overlap within a row when a surface is copied sideways onto itself,
      // which memmove allows and memcpy does not.
      std::memmove(pixels.data(), source->surface().row(row - dy) + (area.left - dx), pixels.size_bytes());
      for (Pixel& pixel : pixels) pixel |= kOpaque;
    }
    return TRUE;
  });
}

// The functions above write to the surface before they return, so no batch is waiting.
BOOL GdiFlush() { return TRUE; }

/*
 * Draws and measures text in the context's selected font. TextCell turns the font's height and the
 * mapping into an em and whole-pixel metrics, from which both TextOutW and GetTextExtentPoint32W
 * work. Drawing happens in a cairo space whose origin is the mapped anchor, turned by the
 * escapement. TextOutA converts its text and hands it to TextOutW.
 */
#include <cmath>
#include <numbers>

#include "platform/linux/gdi/device_context.h"
#include "platform/linux/raster/text_outline.h"
#include "platform/linux/user/text.h"

using namespace tervane::platform;

namespace {

Typeface typefaceOf(const LOGFONTW& font) {
  // The view is bounded by the array, so a name that fills it without a terminator is taken whole.
  // Weights above 550 count as bold.
  const std::u16string_view field(font.lfFaceName, LF_FACESIZE);
  return {printableUtf8(field.substr(0, field.find(u'\0'))), font.lfWeight > (FW_NORMAL + FW_BOLD) / 2,
          font.lfItalic != 0, font.lfUnderline != 0, font.lfStrikeOut != 0};
}

/// A text in the context's font, measured in whole pixels.
struct TextCell {
  TextCell(const DeviceContext& context, std::u16string_view text)
      : outline(typefaceOf(context.font.object), text) {
    constexpr LONG kDefaultCellHeight = 16;
    const LONG height = context.font.object.lfHeight != 0 ? context.font.object.lfHeight : kDefaultCellHeight;
    const double pixels = std::abs(height * context.mapping.scaleY());
    const double cellPerEm = std::max(1.0, outline.ascent() + outline.descent());
    // A negative height is the em itself: -11 at scale 1 gives 11. A positive one is shared out
    // over the cell: 16 with ascent plus descent of 1.25 em gives 12.8, rounded to 13.
    em = std::max(1, nearestPixel(height < 0 ? pixels : pixels / cellPerEm));
    width = std::round(outline.advance() * em);
    ascent = std::round(outline.ascent() * em);
    descent = std::round(outline.descent() * em);
  }

  double startFor(UINT alignment) const {
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the whole mask must be tested first. A
    // width of 101 starts at -50.
    if ((alignment & TA_CENTER) == TA_CENTER) return -std::floor(width / 2);
    return (alignment & TA_RIGHT) != 0 ? -width : 0;
  }

  double baselineFor(UINT alignment) const {
    // TA_BASELINE (24) likewise contains TA_BOTTOM (8). As y grows downwards, top alignment puts
    // the baseline at +ascent and bottom alignment at -descent.
    if ((alignment & TA_BASELINE) == TA_BASELINE) return 0;
    return (alignment & TA_BOTTOM) != 0 ? -descent : ascent;
  }

  TextOutline outline;
  double em, width, ascent, descent;
};

/// Clockwise on the screen. A mirroring mapping leaves the letters readable, but reverses the escapement.
double turnOf(const DeviceContext& context) {
  const bool mirrored = context.mapping.scaleX() * context.mapping.scaleY() < 0;
  // Tenths of a degree to radians: 900 gives -pi / 2, a quarter turn anticlockwise, as positive
  // angles turn clockwise when y points down.
  return context.font.object.lfEscapement * (mirrored ? 1 : -1.0) * std::numbers::pi / 1800;
}

// Null text is accepted if the length is 0; a negative length is refused.
bool isText(const void* text, int length) { return length == 0 || (length > 0 && text != nullptr); }

}  // namespace

BOOL TextOutW(HDC dc, int x, int y, const WCHAR* text, int length) {
  if (!isText(text, length)) return FALSE;
  return withContext(dc, false, [&](DeviceContext& context) {
    // Also covers a context without a surface, and spares the layout of text that could not show.
    if (isEmpty(context.visibleArea())) return true;
    const TextCell cell(context, {text, static_cast<size_t>(length)});
    const double start = cell.startFor(context.textAlignment);
    const double baseline = cell.baselineFor(context.textAlignment);
    const POINT anchor = context.mapping.toDevice(POINT{x, y});
    // An anchor farther off than this leaves the text outside the surface at whatever angle it is
    // turned, so the call succeeds without drawing.
    const double reach = cell.width + 2 * cell.em + Surface::kMaxSide;
    if (std::abs(anchor.x) > reach || std::abs(anchor.y) > reach) return true;

    Canvas canvas(context.surface(), context.device->hasAlpha, context.visibleArea());
    // Translating before rotating makes the text turn about its anchor. The background rectangle
    // turns with it.
    cairo_translate(canvas, anchor.x, anchor.y);
    cairo_rotate(canvas, turnOf(context));
    if (context.font.object.lfQuality == NONANTIALIASED_QUALITY)
      cairo_set_antialias(canvas, CAIRO_ANTIALIAS_NONE);
    if (context.backgroundMode == OPAQUE) {
      canvas.setColour(pixelOf(context.backgroundColour));
      cairo_rectangle(canvas, start, baseline - cell.ascent, cell.width, cell.ascent + cell.descent);
      cairo_fill(canvas);
    }
    canvas.setColour(pixelOf(context.textColour));
    return cell.outline.fill(canvas, start, baseline, cell.em);
  });
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
  if (!isText(text, length)) return FALSE;
  return withoutThrowing(FALSE, [&] {
    // The converted length can differ from the byte count, so TextOutW gets the size of the wide
    // string.
    const std::u16string wide = fromSystemCodePage({text, static_cast<size_t>(length)});
    return TextOutW(dc, x, y, wide.data(), static_cast<int>(wide.size()));
  });
}

BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int length, SIZE* extent) {
  if (!isText(text, length) || extent == nullptr) return FALSE;
  return withContext(dc, FALSE, [&](DeviceContext& context) {
    // Pixels are divided by the scale to return logical units: 100 pixels at scale 2 give 50. The
    // escapement is left out, so turned text measures the same.
    const TextCell cell(context, {text, static_cast<size_t>(length)});
    *extent = {nearestPixel(cell.width / std::abs(context.mapping.scaleX())),
               nearestPixel((cell.ascent + cell.descent) / std::abs(context.mapping.scaleY()))};
    return TRUE;
  });
}

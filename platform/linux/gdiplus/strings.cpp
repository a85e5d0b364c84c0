/*
 * Draws a text as filled glyph outlines on a cairo canvas. DrawString checks its arguments, and
 * linesOf cuts the text into one outline per line. The canvas then gets its colour, matrix and
 * clip, in that order, before the lines are filled from top to bottom. Font sizes are in ems, so
 * each measure taken from an outline is multiplied by em before it is used as a layout coordinate.
 */
#include <cmath>

#include "platform/linux/gdiplus/graphics_state.h"
#include "platform/linux/raster/text_outline.h"

using namespace tervane::platform;

namespace Gdiplus {
namespace {

/// GDI+ leaves this much room, in ems, before and behind a line; callers place their texts accordingly.
constexpr double kSidePadding = 1.0 / 6;

Typeface typefaceOf(const std::string& family, INT style) {
  return {family, (style & FontStyleBold) != 0, (style & FontStyleItalic) != 0,
          (style & FontStyleUnderline) != 0, (style & FontStyleStrikeout) != 0};
}

// A line break ends a line rather than opening a new one: "a\r\nb\n" gives "a" and "b", while an
// empty line in between is kept and takes up its height.
std::vector<TextOutline> linesOf(const Typeface& typeface, std::u16string_view text) {
  std::vector<TextOutline> lines;
  while (!text.empty()) {
    std::u16string_view line = text.substr(0, text.find(u'\n'));
    // The last line may have no break after it, so the extra character is capped at what is left.
    // This comes before the '\r' is dropped, because line.size() must still count it.
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (line.ends_with(u'\r')) line.remove_suffix(1);
    lines.emplace_back(typeface, line);
  }
  return lines;
}

/// Where something of `size` starts when aligned in the room from `start` on.
double aligned(StringAlignment alignment, double start, double room, double size) {
  // With start 10, room 100 and size 40 the results are 10 for near, 40 for centre and 70 for far.
  // A size larger than the room gives a start before `start`.
  if (alignment == StringAlignmentNear) return start;
  return start + (room - size) / (alignment == StringAlignmentCenter ? 2 : 1);
}

}  // namespace

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* given, const Brush* brush) {
  return perform([&](GraphicsState& state) {
    if (text == nullptr || length < -1 || font == nullptr || !font->IsAvailable() || brush == nullptr)
      return InvalidParameter;
    const StringFormat standard;
    const StringFormat& format = given != nullptr ? *given : standard;
    const auto lines = linesOf(typefaceOf(font->family_, font->style_),
                               length < 0 ? text : std::u16string_view(text, length));
    if (lines.empty()) return Ok;

    Canvas canvas = state.canvas(state.smoothText);
    canvas.setColour(brush->colour_.GetValue());
    const cairo_matrix_t matrix = state.toDevice();
    cairo_set_matrix(canvas, &matrix);
    // A layout without width or height is an anchor point for the text, and clipping to it would
    // hide everything.
    if ((format.flags_ & StringFormatFlagsNoClip) == 0 && layout.Width > 0 && layout.Height > 0) {
      cairo_rectangle(canvas, layout.X, layout.Y, layout.Width, layout.Height);
      cairo_clip(canvas);
    }

    const double em = font->em_;
    // All lines share one typeface, so the spacing of the first serves for the whole block.
    const double spacing = lines.front().lineSpacing() * em;
    double top =
        aligned(format.lineAlignment_, layout.Y, layout.Height, spacing * static_cast<double>(lines.size()));
    for (const TextOutline& line : lines) {
      const double left =
          aligned(format.alignment_, layout.X, layout.Width, (line.advance() + 2 * kSidePadding) * em);
      // Only the baseline is rounded, while top keeps its fraction, so rounding errors do not add
      // up over the lines.
      if (!line.fill(canvas, left + kSidePadding * em, std::round(top + line.ascent() * em), em))
        return GenericError;
      top += spacing;
    }
    return Ok;
  });
}

}  // namespace Gdiplus

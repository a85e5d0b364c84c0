/*
 * Takes the outline of a line of text once, at a fixed size on an unbounded surface, then fills it
 * wherever and however large it is wanted. The constructor measures the text and copies its path,
 * and `fill` scales that path through the canvas's matrix, so drawing needs no font.
 */
#include "platform/linux/raster/text_outline.h"

#include <strings.h>

#include <cmath>

#include "platform/linux/user/text.h"

namespace tervane::platform {
namespace {

/// The size at which outlines are taken. Cairo's paths keep 1/256 of a unit, up to 2^23 units.
constexpr double kReferenceEm = 256;
// Half of Cairo's range, which leaves room for glyphs that reach beyond the two corners `fill`
// checks.
constexpr double kMaxCoordinate = 1 << 22;

constexpr double kRuleThickness = 0.073;
constexpr double kUnderlineTop = 0.106;
// Negative is above the baseline, as y grows downwards.
constexpr double kStrikeOutTop = -0.3;

// The result may point into `family`, which must outlive it.
const char* installedFamilyFor(const std::string& family) {
  return family.empty() || strcasecmp(family.c_str(), "Arial") == 0 ? "Liberation Sans" : family.c_str();
}

void selectFont(cairo_t* context, const Typeface& typeface) {
  cairo_select_font_face(context, installedFamilyFor(typeface.family),
                         typeface.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         typeface.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, kReferenceEm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

bool fitsCairo(cairo_t* context, double x, double y) {
  cairo_user_to_device(context, &x, &y);
  return std::abs(x) < kMaxCoordinate && std::abs(y) < kMaxCoordinate;
}

}  // namespace

TextOutline::TextOutline(const Typeface& typeface, std::u16string_view text)
    : underline_(typeface.underline), strikeOut_(typeface.strikeOut) {
  // Cairo drops the glyphs that lie outside the surface, and this one has no bounds.
  const Cairo<cairo_surface_t> nowhere(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr));
  const Cairo<cairo_t> context(cairo_create(nowhere.get()));
  selectFont(context.get(), typeface);

  cairo_font_extents_t font;
  cairo_font_extents(context.get(), &font);
  ascent_ = font.ascent / kReferenceEm;
  descent_ = font.descent / kReferenceEm;
  lineSpacing_ = font.height / kReferenceEm;

  const std::string utf8 = printableUtf8(text);
  cairo_text_extents_t extents;
  cairo_text_extents(context.get(), utf8.c_str(), &extents);
  advance_ = extents.x_advance / kReferenceEm;
  cairo_text_path(context.get(), utf8.c_str());
  path_.reset(cairo_copy_path(context.get()));
}

bool TextOutline::fill(Canvas& canvas, double x, double y, double em) const {
  const bool inRange =
      fitsCairo(canvas, x - em, y - em) && fitsCairo(canvas, x + (advance_ + 1) * em, y + em);
  // The negated comparison also turns away a NaN. Nothing has been drawn yet, so the canvas stays
  // usable.
  if (!inRange || !(em > 0)) return false;

  cairo_save(canvas);
  cairo_translate(canvas, x, y);
  // With 16 user units to the em the scale is 1/16, so the 256 units of the outline become 16.
  cairo_scale(canvas, em / kReferenceEm, em / kReferenceEm);
  cairo_append_path(canvas, path_.get());
  cairo_fill(canvas);
  // The rules are filled apart from the glyphs, since under the winding rule contours of opposite
  // direction could cancel out where they cross.
  if (underline_) addRule(canvas, kUnderlineTop);
  if (strikeOut_) addRule(canvas, kStrikeOutTop);
  cairo_fill(canvas);
  cairo_restore(canvas);
  return canvas.ok();
}

void TextOutline::addRule(cairo_t* context, double top) const {
  cairo_rectangle(context, 0, top * kReferenceEm, advance_ * kReferenceEm, kRuleThickness * kReferenceEm);
}

}  // namespace tervane::platform

/*
 * Draws characters of the stroke font as lines and circles, and measures text in it. A glyph's
 * strokes are a compact text that the reader consumes from the front while addStrokes() turns each
 * stroke into nodes. Glyphs are written in font units at the origin, and the advance is returned
 * for the caller to place the next one. Measuring adds up the advances alone and draws nothing.
 */
#include "geometry/core/text/stroke_font.h"

#include <charconv>
#include <vector>

#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/text/glyphs.h"
#include "tervane/geometry/stroke_font.h"

namespace tervane {
namespace {

constexpr size_t kMaxMeasuredCharacters = 799;

void addDot(Vec3 center, double halfSize, Linetype linetype, NodeWriter& out) {
  const Vec3 middle = flattened(center), right{halfSize, 0, 0}, up{0, halfSize, 0};
  // The bottom point is repeated at the end to close the diamond.
  const Vec3 diamond[] = {middle - up, middle + right, middle + up, middle - right, middle - up};
  addPolyline(out, linetype, diamond);
}

// Reads the stroke notation of glyphs.h.
class StrokeReader {
 public:
  explicit StrokeReader(std::string_view text) : rest_(text) {}

  bool atEnd() const { return rest_.empty(); }
  // Tells a further coordinate from the letter of the next stroke, which is how a polyline of any
  // length ends.
  bool atNumber() const { return !atEnd() && (rest_[0] == '-' || (rest_[0] >= '0' && rest_[0] <= '9')); }

  // Needs text that is not at its end.
  char kind() {
    const char letter = rest_[0];
    skipWithSeparator(1);
    return letter;
  }

  double number() {
    int value = 0;
    // If no number can be read, the value stays 0 and one character is still dropped, so a loop
    // over the strokes always advances.
    skipWithSeparator(std::from_chars(rest_.data(), rest_.data() + rest_.size(), value).ptr - rest_.data());
    return value;
  }

  // Braces make the two reads happen from left to right; as arguments in parentheses they could
  // swap x and y.
  Vec3 point() { return {number(), number(), 0}; }

 private:
  // The last number has no separator behind it, and removing more than is left would be undefined.
  void skipWithSeparator(size_t count) { rest_.remove_prefix(std::min(count + 1, rest_.size())); }

  std::string_view rest_;
};

void addStrokes(std::string_view strokes, Linetype linetype, NodeWriter& out) {
  std::vector<Vec3> points;
  for (StrokeReader reader(strokes); !reader.atEnd();) {
    const char kind = reader.kind();
    // Read in a statement of its own, because the order in which function arguments are evaluated
    // is not fixed and the radius or size follows the point.
    const Vec3 first = reader.point();
    if (kind == 'O') {
      addCircle(out, linetype, first, kAxisZ, reader.number());
    } else if (kind == 'D') {
      addDot(first, reader.number(), linetype, out);
    } else {
      // Any other letter starts a polyline. `points` is reused, so the previous stroke's points
      // must be replaced here.
      points.assign(1, first);
      while (reader.atNumber()) points.push_back(reader.point());
      addPolyline(out, linetype, points);
    }
  }
}

}  // namespace

double addGlyph(WideChar character, Linetype linetype, NodeWriter& out) {
  const Glyph glyph = glyphOf(character);
  addStrokes(glyph.strokes, linetype, out);
  addStrokes(glyph.marks, linetype, out);
  return glyph.advance;
}

double strokeTextWidth(WideView text, double height) {
  if (text.empty()) return 0;
  double advances = 0;
  for (const WideChar character : text) advances += glyphOf(character).advance;
  // Scales the advances from font units to the wanted height, then applies the width factor.
  // Doubling the height doubles the width.
  return height * kStrokeFontWidthFactor * advances / kStrokeFontHeight;
}

}  // namespace tervane

using namespace tervane;

double zd_sysfont_add_char(gm_model* model, uint16_t character, uint16_t linetype) {
  writeTo(model, [&](NodeWriter& out) { addGlyph(character, linetype, out); });
  // Looked up anew, so the advance is returned even if the model could not be written.
  return glyphOf(character).advance;
}

int zd_sysfont_add_dot(gm_model* model, uint16_t linetype, const double center[3], double halfSize) {
  if (center == nullptr) return kBadArgument;
  return writeTo(model, [&](NodeWriter& out) { addDot(Vec3::from(center), halfSize, linetype, out); });
}

double zd_sysfont_width_factor() { return kStrokeFontWidthFactor; }

double zd_sysfont_textwidthw(const WideChar* text, double height) {
  return strokeTextWidth(viewOf(text), height);
}

double zd_sysfont_textwidth(const char* text, double height) {
  return guarded(0.0, [&] {
    const WideString wide = toWide(viewOf(text), kCodePageSystem);
    // Only this narrow variant limits the text; the wide one measures all of it.
    return strokeTextWidth(WideView(wide).substr(0, kMaxMeasuredCharacters), height);
  });
}

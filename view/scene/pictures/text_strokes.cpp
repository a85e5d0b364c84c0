/*
 * Draws the text lines of one model into another as pen strokes. A line is decoded, its start
 * follows from its alignment and stroke width, and its glyphs are added in font units and then
 * transformed into place. Failure of the writer is checked once, after the last node, so `out` may
 * already hold some strokes when the exception leaves.
 */
#include "view/scene/pictures/text_strokes.h"

#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/core/text/stroke_font.h"
#include "tervane/geometry/text_nodes.h"
#include "view/scene/pictures/text_runs.h"

namespace tervane::view {
namespace {

// Text heights per pen width.
constexpr double kBoldSlimness = 6;
constexpr double kNormalSlimness = 10;

/// A stroke font's name carries the alignment, as in "*C".
uint16_t alignmentOf(const TextLine& line) {
  if (!line.hasStrokeFont()) return line.align;
  // A name of "*" alone, or with a letter other than R or C, aligns left.
  const WideChar side = line.font.size() > 1 ? line.font[1] : WideChar{};
  return GM_ALIGN_BOTTOM | (side == 'R' ? GM_ALIGN_RIGHT : side == 'C' ? GM_ALIGN_CENTER : 0);
}

Vec3 startOf(const TextLine& line) {
  const uint16_t align = alignmentOf(line);
  const double onLeft = hasFlag(align, GM_ALIGN_RIGHT) ? 1 : hasFlag(align, GM_ALIGN_CENTER) ? 0.5 : 0;
  const double below = hasFlag(align, GM_ALIGN_TOP)      ? 1
                       : hasFlag(align, GM_ALIGN_MIDDLE) ? 0.5
                       : hasFlag(align, GM_ALIGN_BOTTOM) ? 0
                                                         : kShareBelowBaseline;
  const double width = strokeTextWidth(line.text, length(line.height));
  return line.position - normalized(line.width) * (width * onLeft) - line.height * below;
}

void addStrokes(View& view, const TextLine& line, NodeWriter& out) {
  const double height = length(line.height);
  if (!std::isfinite(height)) return;
  // A height of 12 gives a pen 2 wide in bold and 1.2 otherwise.
  const double penWidth = height / (line.style.bold ? kBoldSlimness : kNormalSlimness);
  const Linetype pen =
      view.tools.extraPenFor(static_cast<float>(penWidth), line.color, view.transform.scaleX);

  Frame glyph{startOf(line), withLength(line.width, height * kStrokeFontWidthFactor / kStrokeFontHeight),
              line.height / kStrokeFontHeight, unitCross(line.width, line.height)};
  for (const WideChar character : line.text) {
    // Only the nodes added from here on are transformed, since the earlier glyphs are already in
    // place and would be moved twice.
    const int32_t start = out.count();
    const double advance = addGlyph(character, pen, out);
    transformNodes(out.since(start), {glyph});
    glyph.origin += glyph.x * advance;
  }
}

}  // namespace

void addTextStrokes(View& view, const gm_model& source, bool allTexts, gm_model& out) {
  NodeWriter writer(&out);
  for (NodeReader nodes(source); !nodes.atEnd();) {
    if (!nodes.isAt(GMNODE_TXTLINE_POS)) {
      // TextLine::read moves the reader itself, even for a line that is not drawn, so only other
      // nodes are skipped here.
      nodes.skip();
    } else if (const auto line = TextLine::read(nodes); line && (allTexts || line->hasStrokeFont())) {
      addStrokes(view, *line, writer);
    }
  }
  if (writer.failed()) throw std::bad_alloc();
}

}  // namespace tervane::view

#include "tervane/geometry/text_line.h"

#include "foundation/numeric.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/core/text/stroke_font.h"
#include "geometry/core/text/text_nodes.h"
#include "tervane/geometry/text_nodes.h"

using namespace tervane;

namespace {

/// Starts a font name that stands for the stroke font and an alignment.
constexpr char kAlignmentMark = '*';
/// How far the stroke font's baseline lies above its bottom, in heights.
constexpr double kBaselineHeight = 1.0 / 5;

int16_t roundedChannel(double value) { return roundTo<int16_t>(value); }

int16_t alignmentOf(const gm_node& fontNode) {
  const std::string_view name = textIn(fontNode, kFontNameBytes);
  if (!name.starts_with(kAlignmentMark)) return static_cast<int16_t>(fontNode.parameter);
  const std::string_view code = name.substr(1, 1);
  return code == "R" ? GM_ALIGN_RIGHT : code == "C" ? GM_ALIGN_CENTER : 0;
}

/// How far the glyphs start below the position, in heights.
double dropOf(const CGmTextLine& line) {
  if (hasFlag(line.alignFlags, GM_ALIGN_TOP)) return 1;
  if (hasFlag(line.alignFlags, GM_ALIGN_MIDDLE)) return 0.5;
  const bool isMarked = viewOf<WideChar>(line.font).starts_with(kAlignmentMark);
  return isMarked || hasFlag(line.alignFlags, GM_ALIGN_BOTTOM) ? 0 : kBaselineHeight;
}

/// How far they start before it, in widths.
double leadOf(const CGmTextLine& line) {
  return hasFlag(line.alignFlags, GM_ALIGN_CENTER) ? 0.5 : hasFlag(line.alignFlags, GM_ALIGN_RIGHT) ? 1 : 0;
}

}  // namespace

CGmTextLine::CGmTextLine() { reset(); }

void CGmTextLine::reset() {
  position = toPoint(kOrigin);
  xDirection = toVector(kAxisX);
  yDirection = toVector(kAxisY);
  width = height = 0;
  alignFlags = red = green = blue = 0;
  std::ranges::fill(flags, 0);
  font = WIDE("Arial");
  text.reset();
}

bool CGmTextLine::readFromNodes(const gm_node* nodes, int& index, int count) {
  reset();
  const gm_model model{const_cast<gm_node*>(nodes), count, count};
  NodeReader reader(model, index);
  if (reader.rest().size() <= kTextLineHeadNodeCount) {
    reader.skip();
    index = reader.index();
    return false;
  }

  const auto [positionNode, xNode, yNode, colorNode, fontNode] = *reader.takeRun<kTextLineHeadNodeCount>();
  position = toPoint(vectorOf(positionNode));
  flags[0] = positionNode.parameter != 0;
  xDirection = toVector(normalized(vectorOf(xNode)));
  width = lengthOrZero(vectorOf(xNode));
  yDirection = toVector(vectorOf(yNode));
  height = lengthOrZero(vectorOf(yNode));
  red = roundedChannel(colorNode.x);
  green = roundedChannel(colorNode.y);
  blue = roundedChannel(colorNode.z);
  alignFlags = alignmentOf(fontNode);

  const int32_t chunkCount = static_cast<int16_t>(reader.peek().parameter);
  const Nodes chunks = reader.take(std::min(chunkCount, reader.remaining()));
  index = reader.index();

  const int codePage = colorNode.parameter != kTextEncodingSystem ? kCodePageUtf8 : kCodePageSystem;
  char name[kFontNameBytes + 1];
  copyTerminated(name, sizeof name, textIn(fontNode, kFontNameBytes));
  font.cpy(name, codePage);
  guarded([&] { text.cpy(joinChunks(chunks).c_str(), codePage); });
  return true;
}

bool CGmTextLine::buildStrokeModel(CGmModel& out, short gmLinetype) const {
  const WideView characters = viewOf<WideChar>(text);
  const Vec3 along = toVec3(xDirection), up = toVec3(yDirection);
  const double unit = height / kStrokeFontHeight;
  Frame glyphFrame{toVec3(position), withLength(along, kStrokeFontWidthFactor * unit), withLength(up, unit),
                   unitCross(along, up)};
  glyphFrame.origin = movedAlong(glyphFrame.origin, up, -height * dropOf(*this));
  glyphFrame.origin =
      movedAlong(glyphFrame.origin, along, -strokeTextWidth(characters, height) * leadOf(*this));

  out.reset();
  return writeTo(out, [&](NodeWriter& strokes) {
           for (const WideChar character : characters) {
             const int32_t start = strokes.count();
             const double advance = addGlyph(character, gmLinetype, strokes);
             transformNodes(strokes.since(start), {glyphFrame});
             glyphFrame.origin += glyphFrame.x * advance;
           }
         }) == kSuccess;
}

/*
 * Stores texts as runs of fixed-size nodes and reads them back. A text is cut into chunks, and
 * each chunk's parameter holds a count: the chunks still to come in wide text, the total in a text
 * line. A text line's head also carries style and alignment in its parameters, where
 * turnTextLinesUpright finds the alignment again.
 */
#include "geometry/core/text/text_nodes.h"

#include "foundation/numeric.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane {
namespace {

constexpr int kLabelNodeCount = 3;
constexpr int kMostChunksRead = 1000;
// Readers take the counts in the parameters as signed.
constexpr size_t kMostChunksCounted = INT16_MAX;
constexpr double kDescent = 0.25;
constexpr double kLeastWidthPerHeight = 0.5;
// This is the sine of about 82 degrees, so directions within 8 degrees of the plan's Y axis count
// as plumb.
constexpr double kNearlyPlumbInPlan = 0.99;

template <class Char>
gm_node textNode(uint16_t kind, size_t parameter, std::basic_string_view<Char> text) {
  return makeBytesNode(kind, static_cast<uint16_t>(parameter), text.data(), text.size() * sizeof(Char));
}

// Rounds up: 41 bytes in chunks of 20 make (41 + 19) / 20 = 3, and an empty text makes 0.
size_t chunkCount(size_t size, size_t chunkSize) { return (size + chunkSize - 1) / chunkSize; }

// The parts of the box that lie left of the position, and below it.
double shareOnLeft(uint16_t align) {
  if (hasFlag(align, GM_ALIGN_CENTER)) return 0.5;
  return hasFlag(align, GM_ALIGN_RIGHT) ? 1 : 0;
}

double shareBelow(uint16_t align) {
  if (hasFlag(align, GM_ALIGN_MIDDLE)) return 0.5;
  if (hasFlag(align, GM_ALIGN_TOP)) return 1;
  return hasFlag(align, GM_ALIGN_BOTTOM) ? 0 : kDescent;
}

}  // namespace

void addLabel(NodeWriter& out, Vec3 position, Linetype linetype1, Vec3 along, Linetype linetype2,
              std::string_view text) {
  out.reserve(kLabelNodeCount);
  out.add(GMNODE_TXT_POS, linetype1, position);
  out.add(GMNODE_TXT_DIR, linetype2, along);
  out.add(textNode(GMNODE_TXT_BUF, 0, text.substr(0, kTextChunkBytes)));
}

void addWideText(NodeWriter& out, WideView text) {
  // An empty text still gets one chunk, so that readWideText finds a node and returns an empty
  // text, not nothing.
  const size_t count = std::max<size_t>(chunkCount(text.size(), kWideChunkCharacters), 1);
  out.reserve(static_cast<int64_t>(count));
  for (size_t i = 0; i < count; ++i) {
    // Counts down to 0 at the last chunk: 25 characters give chunks with 2, 1 and 0 following.
    const size_t following = std::min(count - 1 - i, kMostChunksCounted);
    out.add(
        textNode(GMNODE_TXT_WBUF, following, text.substr(i * kWideChunkCharacters, kWideChunkCharacters)));
  }
}

std::optional<WideString> readWideText(NodeReader& nodes, size_t limit) {
  if (!nodes.isAt(GMNODE_TXT_WBUF)) {
    nodes.skip();
    return std::nullopt;
  }
  WideString text;
  for (int chunk = 0; chunk < kMostChunksRead && nodes.isAt(GMNODE_TXT_WBUF); ++chunk) {
    const gm_node node = nodes.next();
    WideChar characters[kWideChunkCharacters];
    std::memcpy(characters, bytesOf(node).data(), sizeof characters);
    // The subtraction cannot wrap, because the loop ends as soon as the text reaches the limit.
    text += viewOfField(characters, kWideChunkCharacters).substr(0, limit - text.size());
    if (text.size() == limit || static_cast<int16_t>(node.parameter) < 1) break;
  }
  return text;
}

bool addTextLine(NodeWriter& out, const TextLineLayout& layout, std::string_view text, std::string_view font,
                 uint16_t encoding) {
  const size_t count = chunkCount(text.size(), kTextChunkBytes);
  // Refused before the first node is added, so a text over 32767 * 20 = 655340 bytes leaves no
  // partial line.
  if (count > kMostChunksCounted) return false;
  if (count == 0) return true;

  // Keeps the X extent from vanishing when no width is given: height 10 and width 0 give 5.
  const double width = std::max(layout.height * kLeastWidthPerHeight, layout.width);
  out.reserve(kTextLineHeadNodeCount + 1);
  out.add(GMNODE_TXTLINE_POS, layout.bold, layout.position);
  out.add(GMNODE_TXTLINE_XDIR, layout.italic, withLength(layout.along, width));
  out.add(GMNODE_TXTLINE_YDIR, layout.underlined,
          withLength(cross(layout.normal, layout.along), layout.height));
  out.add(GMNODE_TXTLINE_COLOR, encoding, layout.color);
  out.add(textNode(GMNODE_TXTLINE_FONT, layout.align, font.substr(0, kFontNameBytes)));
  for (size_t i = 0; i < count; ++i) {
    out.add(textNode(GMNODE_TXTLINE_BUF, count, text.substr(i * kTextChunkBytes, kTextChunkBytes)));
  }
  return true;
}

std::string_view textIn(const gm_node& node, size_t size) {
  return viewOfField(reinterpret_cast<const char*>(bytesOf(node).data()), size);
}

std::string joinChunks(Nodes chunks) {
  std::string text;
  for (const gm_node& chunk : chunks) text += textIn(chunk, kTextChunkBytes);
  return text;
}

std::array<Vec3, 4> textBox(Vec3 position, Vec3 width, Vec3 height, uint16_t align) {
  // A width of 8 along X and a height of 4 along Y, centred on the baseline at (10, 10), put the
  // corner at (10 - 4, 10 - 1) = (6, 9).
  const Vec3 corner = position - width * shareOnLeft(align) - height * shareBelow(align);
  return {corner, corner + width, corner + width + height, corner + height};
}

bool readsUpsideDown(Vec3 along) {
  const Vec3 inPlan = normalized(flattened(along));
  // Near plumb the sign of x is decided by tiny deviations, so y decides there: text running up is
  // upright, text running down is not.
  return (std::abs(inPlan.y) > kNearlyPlumbInPlan ? inPlan.y : inPlan.x) < 0;
}

uint16_t withSidesSwapped(uint16_t align) {
  return hasFlag(align, GM_ALIGN_CENTER) ? align : static_cast<uint16_t>(align ^ GM_ALIGN_RIGHT);
}

void turnTextLinesUpright(std::span<gm_node> nodes) {
  // From the width vector on: the rest of the head and one chunk.
  for (; nodes.size() >= kTextLineHeadNodeCount; nodes = nodes.subspan(1)) {
    if (nodes[0].kind != GMNODE_TXTLINE_XDIR) continue;
    const uint16_t align = nodes[kTextLineFontNode - 1].parameter;
    if (!hasFlag(align, GM_ALIGN_KEEP_READABLE) || !readsUpsideDown(vectorOf(nodes[0]))) continue;
    // Negating both extents is a half turn about the position; negating one alone would mirror the
    // text.
    for (gm_node& extent : nodes.first(2)) setVector(extent, -vectorOf(extent));
  }
}

}  // namespace tervane

/*
 * Decodes the text nodes of a model into strings with their placement, and works out the box that
 * a text fills. Reading moves the caller's reader, so a read has to start at the first node of its
 * run. Alignment becomes the fractions of the box that lie before and below the position, which
 * are then scaled by the text's width and height.
 */
#include "view/scene/pictures/text_runs.h"

#include "foundation/numeric.h"
#include "geometry/core/text/text_nodes.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane::view {
namespace {

constexpr size_t kLongestTextLine = 800;
constexpr size_t kLongestDimensionText = 100;

// Which texts a dimension stores.
constexpr uint16_t kStoresWholeText = 0x1000;
constexpr uint16_t kStoresPrefix = 0x2000;
constexpr uint16_t kStoresSuffix = 0x4000;

std::string_view charactersOf(const gm_node& node, size_t size) {
  return viewOfField(reinterpret_cast<const char*>(bytesOf(node).data()), size);
}

double boxShareBefore(uint16_t align) {
  if (hasFlag(align, GM_ALIGN_RIGHT)) return 1;
  return hasFlag(align, GM_ALIGN_CENTER) ? 0.5 : 0;
}

double boxShareBelow(uint16_t align) {
  if (hasFlag(align, GM_ALIGN_MIDDLE)) return 0.5;
  if (hasFlag(align, GM_ALIGN_TOP)) return 1;
  return hasFlag(align, GM_ALIGN_BOTTOM) ? 0 : kShareBelowBaseline;
}

}  // namespace

std::optional<TextLine> TextLine::read(NodeReader& nodes) {
  const auto head = nodes.takeWholeRun<kTextLineHeadNodeCount>();
  if (!head || nodes.atEnd()) return std::nullopt;
  const auto& [position, width, height, color, font] = *head;

  // A character may be split between two chunks, so they are joined before they are decoded.
  std::string bytes;
  // The first chunk's parameter gives the count, but a node of another kind ends the loop early,
  // so too large a count does not consume it.
  for (int chunks = nodes.peek().parameter; chunks > 0 && nodes.isAt(GMNODE_TXTLINE_BUF); --chunks) {
    bytes += charactersOf(nodes.next(), kTextChunkBytes);
  }
  // The limit counts bytes, not characters, as decoding comes later.
  bytes.resize(std::min(bytes.size(), kLongestTextLine));

  const uint32_t codePage = color.parameter != kTextEncodingSystem ? kCodePageUtf8 : kCodePageSystem;
  return TextLine{.position = vectorOf(position),
                  .width = vectorOf(width),
                  .height = vectorOf(height),
                  .style = {position.parameter != 0, width.parameter != 0, height.parameter != 0},
                  .color = Rgb::from(vectorOf(color)),
                  .align = font.parameter,
                  .font = toWide(charactersOf(font, kFontNameBytes), codePage),
                  .text = toWide(bytes, codePage)};
}

std::array<Vec3, 4> TextLine::corners(std::optional<double> measured) const {
  Vec3 along = normalized(width);
  Vec3 up = unitCross(defaultNormal(along), along);
  uint16_t sides = align;
  // Turning the text round reverses both axes, so its sides swap as well: a left-aligned text now
  // ends at its position and still covers the same stretch.
  if (hasFlag(align, GM_ALIGN_KEEP_READABLE) && readsUpsideDown(along)) {
    along = -along;
    up = -up;
    sides = withSidesSwapped(align);
  }
  const Vec3 x = along * measured.value_or(length(width)), y = up * length(height);
  // A centred, middle-aligned text 10 wide and 2 high starts 5 before and 1 below its position.
  const Vec3 first = position - x * boxShareBefore(sides) - y * boxShareBelow(sides);
  return {first, first + x, first + x + y, first + y};
}

WideString readDimensionText(NodeReader& nodes, uint16_t flags, double length, const Units& units) {
  const auto stored = [&](uint16_t flag) {
    // A flag whose text is absent gives an empty string and leaves the reader where it is.
    if (!hasFlag(flags, flag) || !nodes.isAt(GMNODE_TXT_WBUF)) return WideString();
    return readWideText(nodes).value_or(WideString());
  };
  WideString text = stored(kStoresWholeText);
  if (!hasFlag(flags, kStoresWholeText)) {
    text = stored(kStoresPrefix);
    text += toWide(units.dimensionText(length), kCodePageSystem);
    text += stored(kStoresSuffix);
  }
  return text.substr(0, kLongestDimensionText);
}

}  // namespace tervane::view

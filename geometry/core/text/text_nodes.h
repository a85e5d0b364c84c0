#pragma once

// Labels and text lines. The contracts are those of tervane/geometry/text_nodes.h.

#include <array>

#include "foundation/text/wide.h"
#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/nodes/node_writer.h"

namespace tervane {

// A text line starts with its position, two extents, colour and font; its chunks follow.
inline constexpr size_t kTextLineHeadNodeCount = 5;
inline constexpr size_t kTextLineFontNode = 4;

// What one node holds.
inline constexpr size_t kTextChunkBytes = 20;
inline constexpr size_t kWideChunkCharacters = 10;
inline constexpr size_t kFontNameBytes = 22;

// The parameter of a text line's colour node.
inline constexpr uint16_t kTextEncodingSystem = 0;
inline constexpr uint16_t kTextEncodingUtf8 = 1;

/// gm_text and gm_wtext_buf. Here and below, texts must not lie in the model.
void addLabel(NodeWriter& out, Vec3 position, Linetype linetype1, Vec3 along, Linetype linetype2,
              std::string_view text);
void addWideText(NodeWriter& out, WideView text);

/// gm_wtext_read_buf, for at most `limit` characters.
std::optional<WideString> readWideText(NodeReader& nodes, size_t limit = SIZE_MAX);

struct TextLineLayout {
  Vec3 position, along, normal = kAxisZ;
  double width = 0, height = 0;
  uint16_t bold = 0, italic = 0, underlined = 0;
  Vec3 color = {};
  uint16_t align = 0;
};

/// gm_textline_write. False for a text that is too long.
bool addTextLine(NodeWriter& out, const TextLineLayout& layout, std::string_view text, std::string_view font,
                 uint16_t encoding);

/// The bytes of a font or text node, up to a zero.
std::string_view textIn(const gm_node& node, size_t size);
/// The bytes of a text line's chunks. A character may span two of them, so they are decoded together.
std::string joinChunks(Nodes chunks);

/// gm_get_text_corners, for the vectors that span the box.
std::array<Vec3, 4> textBox(Vec3 position, Vec3 width, Vec3 height, uint16_t align);

/// gm_text_is_upside_down, gm_text_swap_horiz_alignment and gm_model_swap_textlines.
bool readsUpsideDown(Vec3 along);
uint16_t withSidesSwapped(uint16_t align);
void turnTextLinesUpright(std::span<gm_node> nodes);

}  // namespace tervane

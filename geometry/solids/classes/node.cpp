#include "tervane/geometry/node.h"

#include "foundation/text/format.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/kind_table.h"
#include "geometry/core/text/text_nodes.h"

using namespace tervane;

namespace {

constexpr int kLeastLineBuffer = 99;
constexpr size_t kLongestPart = 99;
constexpr size_t kKindColumnWidth = 33;

WideString kindText(const gm_node& node) {
  const std::string_view name = nodeKindName(node.kind);
  WideString text = name.empty() ? formatText(WIDE("NodeType=%d"), static_cast<int16_t>(node.kind))
                                 : WideString(name.begin(), name.end());
  text.resize(std::max(text.size(), kKindColumnWidth), ' ');
  return text;
}

WideString parameterText(const gm_node& node) {
  if (node.kind == GMNODE_TEXTURE_INFO)
    return formatText(WIDE("Nmb=%d Shiness=%d  "), node.parameter & 0xFF, node.parameter >> 8);
  return formatText(WIDE("Lt=%4d  "), static_cast<int16_t>(node.parameter));
}

WideString payloadText(const gm_node& node) {
  switch (node.kind) {
    case GMNODE_TXT_BUF: return toWide(textIn(node, kTextChunkBytes), kCodePageSystem);
    case GMNODE_TXT_WBUF: {
      WideChar chunk[kWideChunkCharacters];
      std::memcpy(chunk, bytesOf(node).data(), sizeof chunk);
      return WideString(viewOfField(chunk, kWideChunkCharacters));
    }
    case GMNODE_TXTLINE_FONT:
    case GMNODE_TXTLINE_BUF: return toWide(textIn(node, kFontNameBytes), kCodePageUtf8);
    case GMNODE_XREF_ID:
    case GMNODE_TEXTURE_ID: return formatText(WIDE("id=%ld"), static_cast<int32_t>(idOf(node)));
    default:
      return formatText(WIDE("x=%10.6f y=%10.6f z=%10.6f"), node.x, node.y, node.z).substr(0, kLongestPart);
  }
}

}  // namespace

short CGmNode::nodeType() const { return static_cast<short>(node_.kind); }
short CGmNode::gmLinetype() const { return static_cast<short>(node_.parameter); }
void CGmNode::setNodeType(short kind) { node_.kind = kind; }
void CGmNode::setGmLineType(short gmLinetype) { node_.parameter = gmLinetype; }

bool CGmNode::getData(CGmPoint& point) const {
  point = toPoint(vectorOf(node_));
  return true;
}

bool CGmNode::getData(CGmVector& vector) const {
  vector = toVector(vectorOf(node_));
  return true;
}

bool CGmNode::getData(unsigned char* bytes) const {
  if (bytes == nullptr) return false;
  std::memmove(bytes, bytesOf(node_).data(), kPayloadSize);
  return true;
}

void CGmNode::set(short kind, short gmLinetype, const CGmPoint& point) {
  node_ = makeNode(kind, gmLinetype, toVec3(point));
}

void CGmNode::set(short kind, short gmLinetype, const unsigned char* data, int n) {
  node_ = makeBytesNode(kind, gmLinetype, data, data != nullptr ? std::max(n, 0) : 0);
}

void CGmNode::sprintTo(WideChar* buf, int bufLen) const {
  copyTerminated(buf, bufLen, WideView());
  if (buf == nullptr || bufLen < kLeastLineBuffer) return;
  std::fill_n(buf, bufLen, WideChar{});
  guarded([&] { copyTerminated(buf, bufLen, kindText(node_) + parameterText(node_) + payloadText(node_)); });
}

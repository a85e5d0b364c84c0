// CGmModel: texts, attributes and markers.

#include "foundation/text/wide.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/nodes/writers/lines.h"
#include "tervane/geometry/attribute_writers.h"
#include "tervane/geometry/color.h"
#include "tervane/geometry/connection_point.h"
#include "tervane/geometry/curve_converters.h"
#include "tervane/geometry/text_nodes.h"

using namespace tervane;

namespace {

/// In heights.
constexpr double kCharacterWidth = 0.7;

// Estimates the width of a line from its length, without measuring the font: 10 characters at
// height 2 give 10 * 0.7 * 2 = 14.
template <class Char>
double nominalWidth(const Char* text, double height) {
  return static_cast<double>(viewOf(text).size()) * kCharacterWidth * height;
}

/// Reads as many of a connection point's four nodes as follow in their order.
CGmConnectionPoint readConnectionPoint(NodeReader& nodes) {
  CGmConnectionPoint point;
  // The id rides on the parameter of the first node, so it is peeked at before next() moves past
  // that node for the position.
  point.setId(static_cast<short>(nodes.peek().parameter));
  point.setPt(toPoint(vectorOf(nodes.next())));
  // Each early return leaves the reader on the node that did not fit, so the caller goes on from
  // there and skips nothing. Parts that were not read keep the values of a fresh
  // CGmConnectionPoint.
  if (!nodes.isAt(GMNODE_CONNPOINT_DIR)) return point;
  point.setDirection(toVector(vectorOf(nodes.next())));
  if (!nodes.isAt(GMNODE_CONNPOINT_NOR)) return point;
  point.setNormal(toVector(vectorOf(nodes.next())));
  if (!nodes.isAt(GMNODE_CONNPOINT_DIM)) return point;
  // One node holds four values: the type id in its parameter and the three dimensions in its
  // coordinates.
  const gm_node sizes = nodes.next();
  point.setTypeId(static_cast<short>(sizes.parameter));
  point.setDimensions(sizes.x, sizes.y, sizes.z);
  return point;
}

}  // namespace

bool CGmModel::addText(const CGmPoint& pos, const CGmVector& dir, short lt1, short lt2, const char* text) {
  return gm_text(&model_, pos, dir, lt1, lt2, text) == kSuccess;
}
bool CGmModel::addTextLine(const CGmPoint& pos, const CGmVector& xdir, const CGmVector& normal, double height,
                           const char* text, const char* font, const CGmColor& color, bool bold, bool italic,
                           bool underlined) {
  // The C function wants a width as well as a height, which the caller does not supply, so the
  // nominal one is passed.
  return gm_textline(&model_, pos, xdir, normal, nominalWidth(text, height), height, text, bold, italic,
                     underlined, font, color.red(), color.green(), color.blue()) == kSuccess;
}
bool CGmModel::addWtextLine(const CGmPoint& pos, const CGmVector& xdir, const CGmVector& normal,
                            double height, const WideChar* text, const WideChar* font, const CGmColor& color,
                            bool bold, bool italic, bool underlined) {
  // The plain variant is the aligned one with no flags set, so both write their text in the same
  // way.
  return addWtextLineAf(pos, xdir, normal, height, text, font, color, bold, italic, underlined, 0);
}
bool CGmModel::addWtextLineAf(const CGmPoint& pos, const CGmVector& xdir, const CGmVector& normal,
                              double height, const WideChar* text, const WideChar* font,
                              const CGmColor& color, bool bold, bool italic, bool underlined,
                              short alignFlags) {
  return gm_wtextline_a(&model_, pos, xdir, normal, nominalWidth(text, height), height, text, bold, italic,
                        underlined, font, color.red(), color.green(), color.blue(), alignFlags) == kSuccess;
}
bool CGmModel::addWtextBuf(const WideChar* text) { return gm_wtext_buf(&model_, text) == kSuccess; }
bool CGmModel::getWtextBuf(int& index, WideChar* buf, int size) const {
  // A negative size is passed on as 0, so buf is never described with a negative length.
  return gm_wtext_read_buf(&model_, &index, buf, std::max(size, 0)) == kSuccess;
}
void CGmModel::swapTextLinesIfRequired() { gm_model_swap_textlines(&model_); }

bool CGmModel::addConnectionPoint(short id, const CGmPoint& p, const CGmVector& dir, const CGmVector& normal,
                                  short kind, double a, double b, double c) {
  return gm_connection_point(&model_, id, p, dir, normal, kind, a, b, c) == kSuccess;
}
bool CGmModel::addSnapPoint(snapPointCode code, const CGmPoint& p) {
  return gm_snap_point(&model_, code, p) == kSuccess;
}
bool CGmModel::addFilter(int flags) { return gm_filter(&model_, flags) == kSuccess; }
bool CGmModel::addLayerNmb(short layer) { return gm_layer_nmb(&model_, layer) == kSuccess; }
bool CGmModel::addMaterialProperty(short property, double a, double b, double c) {
  return gm_material_prop(&model_, property, a, b, c) == kSuccess;
}
bool CGmModel::addSelfhideProperties(int mode, const CGmVector& v) {
  return gm_selfhide_mode(&model_, mode, v) == kSuccess;
}
bool CGmModel::addSurfaceColor(const CGmColor& color, short gmLinetype) {
  return gm_surface_color_rgb(&model_, gmLinetype, color.red(), color.green(), color.blue()) == kSuccess;
}
bool CGmModel::addTextureRef(int32_t id, const CGmColor& color, short mode) {
  // Only the low eight bits of mode are passed on, so values have to stay within 0 to 255 to
  // arrive unchanged.
  return gm_texture_ref(&model_, id, static_cast<uint8_t>(mode), color.red(), color.green(), color.blue()) ==
         kSuccess;
}
bool CGmModel::addXref(short kind, int32_t id, short lt1, short lt2, const CGmPoint& pos, const CGmVector& vx,
                       const CGmVector& normal, double lx, double ly) {
  return gm_xref(&model_, kind, id, lt1, lt2, pos, vx, normal, lx, ly) == kSuccess;
}

// Shifts the texture ids by one offset and leaves nodes of other kinds alone, so the references
// keep their distances from each other.
void CGmModel::adjustTextureRefIdValues(int32_t offset) {
  for (gm_node& node : nodesOf(model_)) {
    if (node.kind != GMNODE_TEXTURE_ID) continue;
    // Unsigned arithmetic wraps instead of overflowing, which makes negative offsets work: id 10
    // with offset -3 becomes 10 + 4294967293, which is 7 in 32 bits.
    const uint32_t id = idOf(node) + static_cast<uint32_t>(offset);
    // The id is written bytewise over the start of the node's bytes; the bytes after it stay as
    // they are.
    std::memcpy(bytesOf(node).data(), &id, sizeof id);
  }
}

bool CGmModel::getConnectionPoint(short id, CGmConnectionPoint& out) const {
  // Cleared first and filled only after the lookup has succeeded, so a missing id leaves an empty
  // point rather than the previous one.
  out.reset();
  CGmPoint p;
  CGmVector dir, normal;
  short kind = 0;
  double a = 0, b = 0, c = 0;
  if (!getConnectionPoint(id, p, dir, normal, kind, a, b, c)) return false;
  out.setId(id);
  out.setPt(p);
  out.setDirection(dir);
  out.setNormal(normal);
  out.setTypeId(kind);
  out.setDimensions(a, b, c);
  return true;
}

bool CGmModel::getConnectionPoint(short id, CGmPoint& p) const {
  // Null stands for each part the caller did not ask for; the overloads differ only in how many
  // outputs they pass.
  return gm_connection_point_get(&model_, id, p, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) ==
         kSuccess;
}
bool CGmModel::getConnectionPoint(short id, CGmPoint& p, CGmVector& dir, CGmVector& normal) const {
  return gm_connection_point_get(&model_, id, p, dir, normal, nullptr, nullptr, nullptr, nullptr) == kSuccess;
}
bool CGmModel::getConnectionPoint(short id, CGmPoint& p, CGmVector& dir, CGmVector& normal, short& kind,
                                  double& a, double& b, double& c) const {
  // Reading a short through a pointer to its unsigned counterpart is allowed by the aliasing
  // rules, and the 16 bits arrive unchanged.
  return gm_connection_point_get(&model_, id, p, dir, normal, reinterpret_cast<uint16_t*>(&kind), &a, &b,
                                 &c) == kSuccess;
}

// Collects the points whose id lies from minId to maxId, both included. The loop header has no
// step, because each pass moves the reader itself: by skip() or by the one to four nodes of a
// point.
void CGmModel::getConnectionPoints(short minId, short maxId, CGmConnectionPointArray& out) const {
  out.reset();
  for (NodeReader nodes(model_); !nodes.atEnd();) {
    // The parameter is an id only on a GMNODE_CONNPOINT_P node; on others the number is
    // meaningless, and the kind test below discards it.
    const auto id = static_cast<short>(nodes.peek().parameter);
    if (!nodes.isAt(GMNODE_CONNPOINT_P) || id < minId || id > maxId) {
      nodes.skip();
      continue;
    }
    out.append(readConnectionPoint(nodes));
    // Memory ran out: no list is better than its tail.
    if (out.length() == 0) return;
  }
  out.sort(0);
}

bool CGmModel::getSnapPoint(snapPointCode code, CGmPoint& p) const {
  return gm_snap_point_get(&model_, code, p) == kSuccess;
}

// Converts the first curve or arc in node order and ignores what follows it. points and flags are
// cleared at the start, so a model with neither gives false, no points and flags 0.
bool CGmModel::getCurveAsPoly(CGmPointArray& points, short& flags, double step) const {
  points.reset();
  flags = 0;
  for (NodeReader nodes(model_); !nodes.atEnd(); nodes.skip()) {
    if (nodes.isAt(GMNODE_CURVE_HEADER) || nodes.isAt(GMNODE_CURVE_STARTPOINT)) {
      // The converter takes the index by address, so it gets a local copy; the search ends here
      // and the updated position is not needed.
      int index = nodes.index();
      uint16_t headerFlags = 0;
      if (!gm_curve_to_points(&model_, &index, step, &points, &headerFlags)) return false;
      flags = static_cast<short>(headerFlags);
      return true;
    }
    if (nodes.isAt(GMNODE_ARC_CENTER)) {
      // An arc is described by a fixed run of nodes, and an empty run ends the search with false.
      // Arcs have no header flags, so flags stays 0.
      const Nodes run = nodes.take(kArcNodeCount);
      if (run.empty()) return false;
      const EllipticArc arc = ellipticArcOf(run);
      return points.buildEllipseArc(toPoint(arc.center), toVector(arc.normal), toVector(arc.baseAxis),
                                    arc.startAngle, arc.endAngle, arc.ratio, step);
    }
  }
  return false;
}

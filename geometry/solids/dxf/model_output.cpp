// CGmDxf: the runs of a model as entities.

#include "foundation/numeric.h"
#include "foundation/text/format.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/core/text/dimension.h"
#include "geometry/core/text/text_nodes.h"
#include "geometry/solids/dxf/entities.h"

namespace tervane::dxf {
namespace {

constexpr int kSurfaceHeadNodes = 2;  ///< the header and a normal
/// The edge from a triangle's third corner to its repetition.
constexpr int kHiddenThirdEdge = 4;
constexpr double kLeastEllipseRatio = 1e-6;

// Flags of a dimension: its text is given whole, or is the distance between a prefix and a suffix.
constexpr uint16_t kDimensionHasText = 0x1000, kDimensionHasPrefix = 0x2000, kDimensionHasSuffix = 0x4000;
constexpr size_t kLongestDimensionText = 100;
constexpr double kLeastShownFraction = 0.05;
/// The room that a dimension leaves for its text, over the text's size.
constexpr double kDimensionTextRoom = 1.2;
/// The least Z of the normal of a plane in which a SOLID can be drawn.
constexpr double kLevelPlane = 0.999;

/// The same arc as readers demand it: with its longer axis first, and a positive ratio.
EllipticArc withMajorAxisFirst(EllipticArc arc) {
  // Turning both the normal and the ratio leaves the side axis, cross(normal, baseAxis) * ratio,
  // where it was. This comes first, so that a ratio of -2 becomes 2 and is then swapped to 0.5
  // below.
  if (arc.ratio < 0) {
    arc.normal = -arc.normal;
    arc.ratio = -arc.ratio;
  }
  if (arc.ratio > 1) {
    const Vec3 side = cross(arc.normal, arc.baseAxis);
    arc.baseAxis = withLength(side, length(arc.baseAxis) * arc.ratio);
    arc.ratio = 1 / arc.ratio;
    // The new axis lies a quarter turn further on, so each angle is 90 degrees less. A start below
    // 90 gets 270 added instead, which keeps it from turning negative: 30 to 120 becomes 300 to
    // 390. A full ellipse has no ends to keep in place.
    if (arc.endAngle - arc.startAngle < kTwoPi) {
      const double shift = arc.startAngle < kHalfPi ? kTwoPi - kHalfPi : -kHalfPi;
      arc.startAngle += shift;
      arc.endAngle += shift;
    }
  }
  arc.ratio = std::max(arc.ratio, kLeastEllipseRatio);
  return arc;
}

/// Takes a line and its line break off the front of a text.
WideView takeLine(WideView& text) {
  constexpr WideView kLineBreak = WIDE("\r\n");
  const WideView line = text.substr(0, text.find_first_of(kLineBreak));
  text.remove_prefix(line.size());
  // CR and LF together are one break, but either alone is one too, so two LF in a row give an
  // empty line between them. At the end of the text nothing is left to take.
  text.remove_prefix(text.starts_with(kLineBreak) ? kLineBreak.size() : std::min<size_t>(text.size(), 1));
  return line;
}

// Walks the nodes from first to last and passes the runs it knows to the EntityWriter. Colour and
// layer nodes draw nothing: they set entities_.color and entities_.layer, which hold for the runs
// after them until the next such node.
class ModelOutput {
 public:
  struct Modes {
    bool layersByNumber, colorsFromModel, facesAsSolids;
  };

  ModelOutput(const gm_model& model, EntityWriter& entities, Modes modes)
      : nodes_(model), entities_(entities), drawing_(entities.drawing), modes_(modes) {}

  void writeAll() {
    while (!nodes_.atEnd()) {
      const int32_t start = nodes_.index();
      // A refused run is left by one node only, so that a known run starting inside it is still
      // found. A writer that gives true must have moved the reader, or this loop would not end.
      if (!writeRun() && !isPastTheEnd()) nodes_.seek(start + 1);
    }
  }

 private:
  /// This and the writers of each kind give false for a run that is not drawn, or cut short. One that the end
  /// of the model cuts short leaves the reader past the end: the nodes it has are its own, and nothing of
  /// them is written.
  bool writeRun() {
    switch (nodes_.peek().kind) {
      case GMNODE_SURFACE_COLOR: return modes_.colorsFromModel && selectColor();
      case GMNODE_LAYER_NMB: return modes_.layersByNumber && selectLayer();
      case GMNODE_PLINE_STARTPOINT: return writePolyline();
      case GMNODE_CIRCLE_CENTER: return writeCircle();
      case GMNODE_ARC_CENTER: return writeArc();
      case GMNODE_TXTLINE_POS: return writeTextLine();
      case GMNODE_PFACE_STARTPOINT: return writeFace();
      case GMNODE_MESH_STARTPOINT: return writeGrid();
      case GMNODE_SURFACE_HEADER: return writeSurface();
      case GMNODE_DIMTXT_NORMAL: return writeDimension();
      default: return false;
    }
  }

  bool isPastTheEnd() const { return nodes_.index() > nodes_.model().count; }

  /// Whether fewer than `count` nodes are left; if so, moves past the end of the model.
  bool isCutShort(int64_t count) {
    if (nodes_.remaining() >= count) return false;
    nodes_.take(count);
    return true;
  }

  bool selectColor() {
    const gm_node node = nodes_.next();
    entities_.color = CGmDxf::nearestAcadColor(truncateTo<short>(node.x), truncateTo<short>(node.y),
                                               truncateTo<short>(node.z));
    return true;
  }

  bool selectLayer() {
    entities_.layer = drawing_.layerNumbered(nodes_.next().parameter);
    return true;
  }

  bool writePolyline() {
    const gm_node first = nodes_.next();
    gm_node last = first;
    // Each step becomes a line of its own. If another kind of node comes before an endpoint, the
    // run ends there without a closing line, and a start point alone is used up without drawing.
    while (nodes_.isAt(GMNODE_PLINE_MIDPOINT) || nodes_.isAt(GMNODE_PLINE_ENDPOINT)) {
      const Vec3 from = vectorOf(std::exchange(last, nodes_.next()));
      entities_.line(from, vectorOf(last));
      if (last.kind != GMNODE_PLINE_ENDPOINT) continue;
      const bool isClosed = (last.parameter & kPolylineClosedOutline) == kPolylineClosedOutline;
      if (isClosed && distance(vectorOf(last), vectorOf(first)) > tolerances().point)
        entities_.line(vectorOf(last), vectorOf(first));
      break;
    }
    return true;
  }

  bool writeCircle() {
    const Nodes run = nodes_.take(kCircleNodeCount);
    if (!run.empty()) entities_.circle(vectorOf(run[0]), vectorOf(run[1]), run[2].x);
    return !run.empty();
  }

  bool writeArc() {
    const Nodes run = nodes_.take(kArcNodeCount);
    if (!run.empty()) entities_.ellipse(withMajorAxisFirst(ellipticArcOf(run)));
    return !run.empty();
  }

  bool writeFace() {
    const bool isQuad = nodes_.peek(2).kind == GMNODE_PFACE_MIDPOINT && nodes_.remaining() >= 4;
    const Nodes run = nodes_.take(isQuad ? 4 : 3);
    if (run.empty()) return false;
    Quad corners;
    int hiddenEdges = isQuad ? 0 : kHiddenThirdEdge;
    for (size_t i = 0; i < corners.size(); ++i) {
      // A triangle repeats its last corner, and with it the line type. If that corner is undrawn,
      // i = 2 sets 4 and i = 3 sets 8, the edge back to the first corner, so the flags are 12.
      const gm_node& corner = run[std::min(i, run.size() - 1)];
      corners[i] = vectorOf(corner);
      if (corner.parameter == GM_LINETYPE_UNDRAWN) hiddenEdges |= 1 << i;
    }
    writeQuad(corners, hiddenEdges, modes_.facesAsSolids);
    return true;
  }

  void writeQuad(const Quad& corners, int hiddenEdges, bool asSolid) {
    if (asSolid) {
      entities_.solid(corners);
    } else {
      entities_.face(corners, hiddenEdges);
    }
  }

  /// Takes `nodeCount` nodes; `nodeOf(i)` tells which of them holds vertex i.
  template <class NodeOf>
  bool writeMesh(int32_t rows, int32_t columns, bool wrapped, int64_t nodeCount, NodeOf nodeOf) {
    const Nodes run = rows > 0 && columns > 0 ? nodes_.take(nodeCount) : Nodes();
    if (run.empty()) return false;
    // A mesh short of a vertex would be read with its rows shifted, so one that is not finite drops it all.
    for (int64_t i = 0; i < int64_t{rows} * columns; ++i)
      if (!isFinite(vectorOf(run[nodeOf(i)]))) return true;
    const int32_t mesh = entities_.beginMesh(rows, columns, wrapped, false);
    for (int64_t i = 0; i < int64_t{rows} * columns; ++i)
      entities_.meshVertex(mesh, vectorOf(run[nodeOf(i)]));
    entities_.endVertices(mesh);
    return true;
  }

  bool writeGrid() {
    if (isCutShort(MeshHeader::kNodeCount)) return false;
    // Peeking leaves the reader in place, and the header's nodes are themselves the first points.
    // Thus vertex i is simply node i of the run.
    const MeshHeader header = *MeshHeader::peek(nodes_);
    return writeMesh(header.rows, header.columns, hasFlag(header.edgeCode, kMeshWrapped), header.pointCount(),
                     [](int64_t i) { return i; });
  }

  bool writeSurface() {
    const gm_node header = nodes_.peek();
    // The 0.1 lifts a count stored a little too low, such as 2.9999, to 3 before it is cut.
    // Negative ones become 0, which writeMesh refuses without taking nodes.
    const auto countOf = [](double value) { return std::max(truncateTo(value + 0.1), 0); };
    const int32_t rows = countOf(header.x), columns = countOf(header.y);
    const int64_t points = int64_t{rows} * columns;
    switch (header.parameter) {
      case kSurfaceGrid:
      case kSurfaceWrappedGrid:
        // After the header, each vertex has a normal and then its point. A grid of 2 by 3 takes 2
        // * 6 + 1 = 13 nodes, with its vertices at 2, 4 and so on up to 12.
        return writeMesh(rows, columns, header.parameter == kSurfaceWrappedGrid, 2 * points + 1,
                         [](int64_t i) { return kSurfaceHeadNodes + 2 * i; });
      case kSurfaceFlatGrid:
      case kSurfaceWrappedFlatGrid:
        // One normal serves the whole grid here, so 2 by 3 takes 8 nodes, with the vertices at 2
        // to 7.
        return writeMesh(rows, columns, header.parameter == kSurfaceWrappedFlatGrid,
                         kSurfaceHeadNodes + points, [](int64_t i) { return kSurfaceHeadNodes + i; });
      // With four columns a fan has 7 nodes: vertices 0 to 3 are all node 2, the centre, and 4 to
      // 7 are nodes 3 to 6.
      case kSurfaceFan:
      case kSurfaceClosedFan:
        // The first row repeats the centre.
        return writeMesh(
            2, columns, header.parameter == kSurfaceClosedFan, kSurfaceHeadNodes + int64_t{1} + columns,
            [&](int64_t i) { return kSurfaceHeadNodes + std::max<int64_t>(i - columns + 1, 0); });
      default: return false;
    }
  }

  Vec3 facingViewer(Vec3 normal) const { return dot(normal, drawing_.view.z) < 0 ? -normal : normal; }

  Nodes takeTextChunks() {
    // The first chunk announces how many there are, but counting stops at a node of another kind,
    // so too high a number does not swallow the next run. Above 32767 it reads as negative, and
    // nothing is taken.
    const int32_t announced = static_cast<int16_t>(nodes_.peek().parameter);
    int32_t count = 0;
    while (count < announced && nodes_.peek(count).kind == GMNODE_TXTLINE_BUF) ++count;
    return nodes_.take(count);
  }

  bool writeTextLine() {
    if (isCutShort(kTextLineHeadNodeCount + 1)) return false;
    const auto [position, xNode, yNode, colorNode, fontNode] = *nodes_.takeRun<kTextLineHeadNodeCount>();
    const uint32_t codePage = colorNode.parameter != kTextEncodingSystem ? kCodePageUtf8 : kCodePageSystem;
    const std::string font = toNarrow(toWide(textIn(fontNode, kFontNameBytes), codePage), kCodePageSystem);
    const WideString text = toWide(joinChunks(takeTextChunks()), codePage);

    const Vec3 along = vectorOf(xNode), up = vectorOf(yNode);
    TextPlacement place{vectorOf(position), along, facingViewer(unitCross(along, up)),
                        static_cast<float>(length(up)), fontNode.parameter};
    // The length of up is both the text size and the step between lines: with up = (0, 3, 0),
    // lines of size 3 stand 0, 3 and 6 below the position. A break at the very end adds no line.
    for (WideView rest = text; !rest.empty(); place.position -= up)
      entities_.text(font.c_str(), place, escapedText(takeLine(rest)));
    return true;
  }

  WideString takeWideTextIf(bool isAnnounced) {
    if (!isAnnounced || !nodes_.isAt(GMNODE_TXT_WBUF)) return {};
    return readWideText(nodes_).value_or(WideString());
  }

  WideString takeDimensionText(uint16_t flags, double span) {
    if (hasFlag(flags, kDimensionHasText)) return takeWideTextIf(true);
    // Prefix and suffix come from the same reader, so they must be taken in the order in which
    // their nodes stand.
    WideString text = takeWideTextIf(hasFlag(flags, kDimensionHasPrefix));
    // A span of 12.04 is shown as 12, and one of 12.3 as 12.3.
    text += formatText(span - std::floor(span) > kLeastShownFraction ? WIDE("%.1f") : WIDE("%.0f"), span);
    return text + takeWideTextIf(hasFlag(flags, kDimensionHasSuffix));
  }

  bool writeDimension() {
    const auto run = nodes_.takeRun<3>();
    if (!run) return false;
    const auto [normalNode, from, to] = *run;
    const Vec3 normal = facingViewer(normalized(vectorOf(normalNode)));
    // The text is taken before the layout can fail, so that its nodes are used up either way.
    const WideString text = takeDimensionText(normalNode.parameter, distance(vectorOf(from), vectorOf(to)))
                                .substr(0, kLongestDimensionText);
    const double height = drawing_.dimTextHeight * kDimensionTextRoom;
    // The width is estimated from the number of characters: four of them at a text height of 2.5
    // and a factor of 1 give 4 * 2.5 * 1.2 = 12. The room is divided out again when the text is
    // written.
    const DimensionSizes sizes{height,
                               static_cast<double>(text.size()) * height * drawing_.dimTextWidthFactor,
                               drawing_.dimArrowLength};
    const std::optional<DimensionLayout> layout = layOutDimension(
        vectorOf(from), vectorOf(to), normal, sizes, normalNode.parameter, tolerances().point, drawing_.view);
    if (!layout) return true;

    for (const DimensionLayout::Piece& piece : std::span(layout->pieces).first(layout->pieceCount))
      entities_.line(piece.start, piece.end);
    // An arrow has three corners, so the last is repeated and the edge between the two is hidden.
    // It becomes a SOLID only in a level plane, and a face otherwise.
    for (const DimensionLayout::Arrow& arrow : {layout->arrow1, layout->arrow2})
      writeQuad({arrow[0], arrow[1], arrow[2], arrow[2]}, kHiddenThirdEdge,
                modes_.facesAsSolids && normal.z > kLevelPlane);
    entities_.text(drawing_.dimTextStyle.c_str(),
                   {layout->textPoint, layout->textDirection, layout->normal,
                    static_cast<float>(layout->sizes.height / kDimensionTextRoom), layout->align},
                   escapedText(text));
    return true;
  }

  NodeReader nodes_;
  EntityWriter& entities_;
  const Drawing& drawing_;
  Modes modes_;
};

// With colours from the model, this gives the colour by layer, which holds until the first colour
// node.
short firstColor(short colorMode, short given) {
  if (colorMode == CGmDxf::kColorModeGiven) return given;
  return colorMode == CGmDxf::kColorModeByBlock ? CGmDxf::kColorByBlock : CGmDxf::kColorByLayer;
}

}  // namespace
}  // namespace tervane::dxf

using namespace tervane;
using namespace tervane::dxf;

// Sets the layer and colour to begin with, which nodes may replace on the way if the modes are by
// number or from the model. A null model is refused before anything is written.
int CGmDxf::writeGmModel(int32_t owner, const char* layer, short layerMode, short color, short colorMode,
                         short flags, const gm_model* model) {
  if (model == nullptr) return kBadArgument;
  return write([&](GroupWriter& out) {
    EntityWriter entities{out, *drawing_, owner,
                          drawing_->layerName(layerMode == kLayerGiven ? layer : nullptr),
                          firstColor(colorMode, color)};
    const ModelOutput::Modes modes{layerMode == kLayerByNumber, colorMode == kColorModeFromModel,
                                   hasFlag(flags, kFacesAsSolids)};
    ModelOutput(*model, entities, modes).writeAll();
  });
}

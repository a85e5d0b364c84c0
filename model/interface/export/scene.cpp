/*
 * Builds the surface model of a picture and hands its elements to a SceneVisitor in the order of
 * their nodes. SceneWalk looks at the kind of the next node and lets the matching method consume
 * the whole run, so the reader always stands at the start of an element when the loop comes round.
 * Patch and points live in buffers that the next element overwrites, so a visitor must copy what
 * it wants to keep. The remaining functions turn looks and pens into materials and keep the list
 * of distinct ones.
 */
#include "model/interface/export/scene.h"

#include "foundation/numeric.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/text/text_nodes.h"
#include "geometry/solids/representations/builders.h"
#include "model/interface/api/access.h"
#include "tervane/geometry/model_transforms.h"

namespace tervane::model {
namespace {

constexpr uint16_t kTransparencyProperty = 6;
constexpr int kOrdinaryLinetypes = 15;
constexpr int kMostCurvePoints = 2 * Fineness::kMaxSegments;
constexpr float kWidthFactor = 3;
constexpr double kSameValueWithin = 0.0001;

// Only 64 and 32 have codes of their own; other resolutions pass 0 to the builder.
uint32_t zm_surface_resolution_code(const zm_model_header& header) {
  if (header.solid_resolution == 64) return GM_SEGMENTS_64;
  return header.solid_resolution == 32 ? uint32_t{GM_SEGMENTS_32} : 0;
}

// Clamped before the cast, which would otherwise wrap: 300 becomes 255 and not 44.
uint8_t clampedChannel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

class SceneWalk {
 public:
  SceneWalk(const gm_model& nodes, int circleSegments, SceneVisitor& visitor)
      : nodes_(nodes), segments_(circleSegments), visitor_(visitor) {}

  void run() {
    while (!nodes_.atEnd()) {
      switch (nodes_.peek().kind) {
        case GMNODE_SURFACE_COLOR:
        case GMNODE_TEXTURE_ID:
        case GMNODE_TEXTURE_INFO: takeLook(); break;
        case GMNODE_SURFACE_HEADER: takePatch(); break;
        case GMNODE_PLINE_STARTPOINT: takePolyline(); break;
        case GMNODE_ARC_CENTER: takeArc(); break;
        case GMNODE_CIRCLE_CENTER: takeCircle(); break;
        case GMNODE_TXTLINE_POS: takeText(); break;
        // A transparency directly behind a colour or texture never gets here, since takeLook has
        // consumed it.
        default: isAtTransparency() ? visitor_.transparency(nodes_.next().x) : nodes_.skip();
      }
    }
  }

 private:
  bool isAtTransparency() const {
    return nodes_.isAt(GMNODE_MATERIAL_PROP) && nodes_.peek().parameter == kTransparencyProperty;
  }

  // A texture's node keeps the shininess in its parameter's high byte, and without an id its number in the
  // low.
  void takeLook() {
    SurfaceLook look;
    gm_node node = nodes_.next();
    // With a parameter of 0x1E05 the texture is number 5 and the shininess, taken below, is 0x1E,
    // or 30 percent.
    if (node.kind == GMNODE_TEXTURE_INFO) look.textureId = node.parameter & 0xFF;
    if (node.kind == GMNODE_TEXTURE_ID) {
      // A second node with colour and shininess must follow the id. If the picture ends between
      // them, the visitor is told nothing.
      if (nodes_.atEnd()) return;
      look.textureId = loadUnaligned<int32_t>(bytesOf(node).data());
      node = nodes_.next();
    }
    look.color = vectorOf(node);
    // Asks whether there is an id, not whether it is above 0: a texture numbered 0 still has its
    // shininess in the high byte.
    look.shininess = static_cast<int16_t>(look.textureId ? node.parameter >> 8 : node.parameter);
    if (isAtTransparency()) look.transparency = nodes_.next().x;
    visitor_.surface(look);
  }

  void takePatch() {
    if (patch_.read(nodes_)) visitor_.patch(patch_);
  }

  void takePolyline() {
    Nodes run = nodes_.takeThrough(GMNODE_PLINE_ENDPOINT);
    // Without an end point the polyline takes all nodes that are left.
    if (run.empty()) run = nodes_.take(nodes_.remaining());
    points_.clear();
    for (const gm_node& node : run) points_.push_back(vectorOf(node));
    if (points_.size() > 1) visitor_.polyline(run.front().parameter, points_);
  }

  void takeArc() {
    const Nodes run = nodes_.take(kArcNodeCount);
    if (run.empty()) return;
    // The step is that of a full circle, so with 32 segments it is 11.25 degrees however short the
    // arc.
    points_ = ellipsePoints(ellipticArcOf(run), kTwoPi / segments_, kMostCurvePoints);
    if (points_.size() > 1) visitor_.curve(run.front().parameter, points_);
  }

  void takeCircle() {
    const Nodes run = nodes_.take(kCircleNodeCount);
    if (run.empty()) return;
    points_ = circlePoints(vectorOf(run[0]), run[2].x, vectorOf(run[1]), std::nullopt, segments_);
    // Visitors draw an open line through the points, so the first is repeated to close the circle.
    points_.push_back(points_.front());
    visitor_.curve(run.front().parameter, points_);
  }

  void takeText() {
    const Nodes rest = nodes_.rest();
    int taken = 0;
    CGmTextLine text;
    const bool isWhole = text.readFromNodes(rest.data(), taken, nodes_.remaining());
    // Moves on by at least one node, even if nothing could be read; otherwise the loop in run
    // would stand still.
    nodes_.skip(std::max(taken, 1));
    if (!isWhole || bytesOf(rest[kTextLineHeadNodeCount])[0] == 0) return;
    // The nodes do hold characters, as the line above has checked, so an empty string here means
    // that memory ran out.
    if (text.text.isEmpty()) throw std::bad_alloc();
    visitor_.text(text, rest.first(std::min<size_t>(taken, rest.size())));
  }

  NodeReader nodes_;
  int segments_;
  SceneVisitor& visitor_;
  Patch patch_;
  std::vector<Vec3> points_;
};

}  // namespace

// Ordinary linetypes count from 1 and pen slots from 0, so linetype 3 uses slot 2. A linetype that
// is neither ordinary, dimension nor reserved falls back to slot 0.
LineLook lookOfLinetype(const zmodel_datatype& model, Linetype linetype) {
  constexpr int32_t kLastPatternedStyle = 3;
  // The side lines of dimensions may have an ordinary pen, which then keeps its own look.
  const bool isOrdinary = linetype >= 1 && linetype <= kOrdinaryLinetypes;
  const bool isDimension =
      !isOrdinary && (linetype == GM_LINETYPE_DIMENSION || linetype == model.header.dimtext_side_pen);
  const bool isReserved = linetype == GM_LINETYPE_CENTER || linetype == GM_LINETYPE_HIDDEN;
  const zm_pen_slot& pen = *penAt(model, isOrdinary    ? linetype - 1
                                         : isDimension ? int{GM_LINETYPE_DIMENSION}
                                         : isReserved  ? linetype
                                                       : 0);
  // Pen styles 1 to 3 become codes 2 to 4, and anything else becomes 1, solid.
  const int32_t style = pen.style >= 1 && pen.style <= kLastPatternedStyle ? pen.style : 0;
  // A pen width below 1 counts as 1, so the least width is 3.
  return {pen.color, static_cast<int16_t>(style + 1), std::max<int16_t>(pen.width, 1) * kWidthFactor,
          isDimension};
}

void walkScene(const gm_model& nodes, int circleSegments, SceneVisitor& visitor) {
  SceneWalk(nodes, circleSegments, visitor).run();
}

Scene::Scene(const zmodel_datatype& model, const gm_model& picture)
    : segments_(model.header.solid_resolution) {
  NodeWriter out(&surfaces_);
  buildSurfaceModel(picture, zm_surface_resolution_code(model.header), out);
  // The empty picture is tested first, since it has no surfaces either and would pass for
  // kNothingToShow.
  status_ = picture.count < 1 ? kEmptyPicture : surfaces_.count < 1 ? kNothingToShow : kSuccess;
}

void Scene::scale(double factor) { gm_model_scale(&surfaces_, factor, factor, factor); }

// Moves the middle of the bounding box to the origin: a box from (2, 0, 0) to (6, 4, 0) is shifted
// by (-4, -2, 0).
void Scene::center() {
  const ModelBounds box = bounds();
  moveNodes(nodesOf(surfaces_), -midpoint(box.low, box.high));
}

zm_export_material zm_export_material::ofSurface(const SurfaceLook& look) {
  // Rounds to the nearest integer, with halves going up. Channels outside 0 to 255 are not limited
  // until packedColor.
  const auto rounded = [](double channel) { return truncateTo<int16_t>(std::floor(channel + 0.5)); };
  return {look.textureId ? kTextured : kPlain,
          look.textureId.value_or(0),
          {rounded(look.color.x), rounded(look.color.y), rounded(look.color.z)},
          look.shininess,
          toFloat(look.transparency)};
}

zm_export_material zm_export_material::ofLine(Rgb color, int16_t styleCode, float width) {
  return {kLine, 0, {color.r, color.g, color.b}, styleCode, width};
}

int32_t zm_export_material::packedColor() const {
  return clampedChannel(rgb[0]) << 16 | clampedChannel(rgb[1]) << 8 | clampedChannel(rgb[2]);
}

// The key holds the parts that must agree exactly. The float value is compared with a tolerance
// instead, so it cannot be part of the key and is checked against the few candidates that share
// one.
int32_t MaterialList::indexOf(const zm_export_material& material) {
  std::vector<int32_t>& alike = alike_[{material.kind, material.textureId, material.rgb, material.parameter}];
  for (const int32_t index : alike) {
    if (std::abs(all_[index].value - material.value) < kSameValueWithin) return index;
  }
  alike.push_back(static_cast<int32_t>(all_.size()));
  all_.push_back(material);
  return alike.back();
}

Rgb colorOf(const CGmTextLine& text) {
  return {clampedChannel(text.red), clampedChannel(text.green), clampedChannel(text.blue)};
}

}  // namespace tervane::model

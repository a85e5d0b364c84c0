// Hidden-line runs over edge pictures and shadows drawn on a small grid, where lines meet, touch and lie on
// the borders of faces: no run may crash, hang or leak, and finite edges come back finite and whole.
//
// The input is the shorthand of the geometry targets: a view byte, the run's options and a scale, then items.
// An item byte chooses a writer of the edge picture or of the shadow; points are four bytes each: three grid
// coordinates and a byte that moves the point by up to a few point tolerances or makes it no number.

#include <vector>

#include "foundation/numeric.h"
#include "fuzz/shorthand.h"
#include "geometry/core/nodes/node.h"
#include "tervane/geometry.h"

namespace tervane {
namespace {

using fuzz::require;

constexpr int kMostItems = 24, kMostPoints = 8, kGridSize = 16;
constexpr double kScales[] = {1, 1e-3, 1e3, 1e6};
constexpr double kNudge = 4e-6;
constexpr uint8_t kNoNumber = 0xFE;
constexpr uint16_t kLinetypes[] = {
    0, 1, 2, 7, GM_LINETYPE_HIDDEN, GM_LINETYPE_DIMENSION, GM_LINETYPE_CENTER, GM_LINETYPE_UNDRAWN};
constexpr uint16_t kShadowFlags[] = {0, GM_SHADOW_CLOSED, GM_SHADOW_RIM, GM_SHADOW_RIM | GM_SHADOW_TWO_RIMS,
                                     GM_SHADOW_CLOSED | GM_SHADOW_DISC};
constexpr Vec3 kViews[] = {{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, {0.5, 0.5, -0.7071}, {1, 0.001, 0}, {0, 0, 1}};
constexpr Vec3 kNormals[] = {kAxisZ, -kAxisZ, kAxisX, kAxisY, {1, 1, 1}, {0, 0.001, 1}};

class Picture {
 public:
  Picture(fuzz::Shorthand& input, double scale, Vec3 view) : in_(input), scale_(scale), view_(view) {}

  void addItem() {
    enum Item {
      kLine,
      kPolyline,
      kCircle,
      kArc,
      kEdgeGroup,
      kFace,
      kPolygon,
      kBand,
      kCircleFace,
      kArcFace,
      kShadowGroup,
      kCount
    };
    const auto item = static_cast<Item>(in_.take<uint8_t>() % kCount);
    const uint8_t choice = in_.take<uint8_t>();
    const uint16_t linetype = kLinetypes[choice % std::size(kLinetypes)];
    const uint16_t flags = kShadowFlags[choice / 8 % std::size(kShadowFlags)];
    const Vec3 normal = kNormals[choice / 64 % std::size(kNormals)];
    const Vec3 p[] = {point(), point(), point(), point()};
    switch (item) {
      case kLine: gm_line(&edges, linetype, p[0].data(), p[1].data()); break;
      case kPolyline: {
        const std::vector<gm_point> points = pointList();
        gm_poly(&edges, linetype, points.data(), static_cast<int>(points.size()));
        break;
      }
      case kCircle: gm_circle(&edges, linetype, p[0].data(), normal.data(), radius()); break;
      case kArc: gm_arc(&edges, linetype, p[0].data(), normal.data(), p[1].data(), p[2].data()); break;
      case kEdgeGroup: gm_model_append_xyz(&edges, GMNODE_EDGE_GROUP, 0, 0, 0, 0); break;
      case kFace:
        gm_shadow_face_3_4(&shadow, p[0].data(), p[1].data(), p[2].data(),
                           hasFlag(choice, 1) ? p[3].data() : nullptr, view_.data());
        break;
      case kPolygon: {
        const std::vector<gm_point> points = pointList();
        gm_shadow_polygon(&shadow, points.data(), static_cast<int>(points.size()), normal.data(),
                          view_.data(), flags);
        break;
      }
      case kBand: {
        const std::vector<gm_point> a = pointList(), b = pointList();
        gm_shadow_band(&shadow, a.data(), b.data(), static_cast<int>(std::min(a.size(), b.size())),
                       hasFlag(choice, 1) ? normal.data() : nullptr, view_.data());
        break;
      }
      case kCircleFace:
        gm_shadow_circle_face(&shadow, p[0].data(), normal.data(), radius(), view_.data(), choice % 40,
                              flags);
        break;
      case kArcFace:
        gm_shadow_arc_face(&shadow, p[0].data(), normal.data(), p[1].data(), p[2].data(), view_.data(),
                           in_.value(), flags);
        break;
      case kShadowGroup: gm_model_append_xyz(&shadow, GMNODE_EDGE_GROUP, 0, 0, 0, 0); break;
      case kCount: break;
    }
  }

  /// Whether every point so far is a number.
  bool isFinite() const { return isFinite_; }

  OwnedModel edges, shadow;

 private:
  Vec3 point() {
    const uint8_t x = in_.take<uint8_t>(), y = in_.take<uint8_t>(), z = in_.take<uint8_t>();
    const uint8_t detail = in_.take<uint8_t>();
    Vec3 p = Vec3{1.0 * (x % kGridSize), 1.0 * (y % kGridSize), 1.0 * (z % kGridSize)} * scale_;
    p += Vec3{1.0 * (detail % kGridSize), 1.0 * (detail / kGridSize)} * kNudge;
    if (detail == kNoNumber) {
      p.x = NAN;
      isFinite_ = false;
    }
    return p;
  }

  std::vector<gm_point> pointList() {
    std::vector<gm_point> points(in_.take<uint8_t>() % kMostPoints + 1);
    for (gm_point& p : points) point().storeTo(p);
    return points;
  }

  double radius() {
    const uint8_t size = in_.take<uint8_t>(), detail = in_.take<uint8_t>();
    return size % kGridSize * scale_ / 2 + detail * kNudge;
  }

  fuzz::Shorthand& in_;
  double scale_;
  Vec3 view_;
  bool isFinite_ = true;
};

bool isPolylinePoint(uint16_t kind) { return kind == GMNODE_PLINE_MIDPOINT || kind == GMNODE_PLINE_ENDPOINT; }

/// The nodes of polylines, arcs and circles, whose payloads are all numbers.
bool isLineNode(uint16_t kind) {
  return (kind >= GMNODE_PLINE_STARTPOINT && kind <= GMNODE_PLINE_ENDPOINT) ||
         (kind >= GMNODE_ARC_CENTER && kind <= GMNODE_ARC_PARAMS) ||
         (kind >= GMNODE_CIRCLE_CENTER && kind <= GMNODE_CIRCLE_RADIUS);
}

/// Every polyline goes on to its end point, and a picture of finite edges holds only numbers.
void requireWhole(const gm_model& picture, bool isFinite) {
  require(picture.count >= 0 && picture.count <= picture.capacity);
  bool inPolyline = false;
  for (const gm_node& node : nodesOf(picture)) {
    require(!inPolyline || isPolylinePoint(node.kind));
    if (node.kind == GMNODE_PLINE_STARTPOINT) inPolyline = true;
    if (node.kind == GMNODE_PLINE_ENDPOINT) inPolyline = false;
    require(!isFinite || !isLineNode(node.kind) || tervane::isFinite(vectorOf(node)));
  }
  require(!inPolyline);
}

void hide(const Picture& picture, const gm_eyeinfo& eye, const gm_edgepic_hide_options& options,
          uint16_t laterLinetype) {
  OwnedModel prepared;
  gm_model_append_model(&prepared, &picture.shadow);
  gm_edgepic_hide_init_shadow(&prepared, &eye);
  gm_edgepic_hide_state* run = gm_edgepic_hide_init(&picture.edges, &eye, &options);
  if (run == nullptr) return;
  const int first = gm_edgepic_hide_cmp(run, &prepared);
  require(first >= GM_HIDE_FAILED && first <= GM_HIDE_ALL_HIDDEN);
  gm_edgepic_hide_set_hidden_linetype(run, laterLinetype);
  const int second = gm_edgepic_hide_cmp(run, &prepared);
  require(first == GM_HIDE_FAILED || first == GM_HIDE_ALL_HIDDEN ? second == first : second >= first);
  OwnedModel result;
  gm_model_append_model(&result, &picture.edges);
  // Pieces that are not to be drawn at all leave the result, and may leave nothing that could be hidden.
  const int ending = gm_edgepic_hide_get_result(run, &result);
  require(ending == second || (second == GM_HIDE_PARTLY_HIDDEN && ending == GM_HIDE_ALL_HIDDEN));
  requireWhole(result, picture.isFinite());
}

void hideGroups(const Picture& picture, const gm_eyeinfo& eye, int16_t keptCount, uint16_t linetype,
                uint16_t segments) {
  OwnedModel shadow, out;
  gm_model_append_model(&shadow, &picture.shadow);
  const int result =
      gm_edgepic_selfhide_groups(&picture.edges, &shadow, &eye, &out, keptCount, linetype, segments);
  require(result == 0);
  requireWhole(out, picture.isFinite());
}

}  // namespace
}  // namespace tervane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace tervane;
  fuzz::Shorthand input(bytes, size);
  const Vec3 view = kViews[input.take<uint8_t>() % std::size(kViews)];
  CGmEye eye;
  eye.set(CGmVector(view.data()));
  const uint8_t optionByte = input.take<uint8_t>();
  const gm_edgepic_hide_options options{kLinetypes[optionByte % std::size(kLinetypes)],
                                        static_cast<uint16_t>(input.take<uint8_t>() % 70), input.value(),
                                        input.value()};
  const double scale = kScales[optionByte / 8 % std::size(kScales)];

  Picture picture(input, scale, view);
  for (int item = 0; item < kMostItems && !input.atEnd(); ++item) picture.addItem();
  gm_model_shrink(&picture.edges);
  gm_model_shrink(&picture.shadow);

  const gm_eyeinfo& eyeinfo = *static_cast<const gm_eyeinfo*>(eye);
  hide(picture, eyeinfo, options, kLinetypes[optionByte / 32 % std::size(kLinetypes)]);
  hideGroups(picture, eyeinfo, static_cast<int16_t>(optionByte % 3), options.hiddenLinetype,
             options.circleSegments);
  return 0;
}

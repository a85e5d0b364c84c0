/*
 * Draws a model as seen from an eye so that its objects are hidden one by one, each by itself. The
 * source is first copied into view coordinates unless the eye looks straight down. A walk over its
 * runs then fills an edge model and a shadow model, in which group markers separate the objects.
 * Only after the walk are the two combined: the shadow is appended to the caller's model and
 * selfHideGroups writes the edges.
 */
#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/growth_steps.h"
#include "geometry/core/nodes/passes/converters.h"
#include "geometry/solids/hiding/self_hiding.h"
#include "geometry/solids/representations/walk.h"

namespace tervane {
namespace {

// The parameter of a GMNODE_SELFHIDEMODE node.
enum SelfHideMode : uint16_t { kRemoveHidden = 0, kKeepHidden = 1, kKeepHiddenAlongVector = 2 };

// Draws each object of a model in view coordinates as a group of its own.
class GroupedPicture {
 public:
  // A negative `hidden` is a count and any other value a line type: -3 gives keptCount_ 3 with
  // undrawn hidden lines, 5 gives line type 5 with keptCount_ 0.
  GroupedPicture(const Eye& eye, uint32_t options, int hidden)
      : scene_(eye, Fineness::ofOptions(options), edgeWriter_, shadowWriter_),
        keptCount_(std::max(-hidden, 0)) {
    scene_.selfHiding = true;
    scene_.hiddenLinetype = hidden < 0 ? Linetype{GM_LINETYPE_UNDRAWN} : static_cast<Linetype>(hidden);
  }

  void draw(const gm_model& source) {
    const GrowthStep edgeStep(&edges_, edgeGrowthStep(source));
    const GrowthStep shadowStep(&shadow_, kShadowGrowthFactor * edgeGrowthStep(source));
    walkRuns(source, filterMask(GM_FILTER_NOT_IN_EDGES, scene_.fineness.options),
             [&](NodeReader& nodes, uint16_t kind) { drawRun(nodes, kind); });
  }

  Nodes shadow() const { return nodesOf(shadow_); }

  void addHidden(NodeWriter& out, const Eye& eye) {
    selfHideGroups(nodesOf(edges_), nodesOf(shadow_), eye, out, keptCount_, scene_.hiddenLinetype,
                   scene_.fineness.segments);
  }

 private:
  void drawRun(NodeReader& nodes, uint16_t kind) {
    if (kind == GMNODE_SELFHIDEMODE) {
      setMode(nodes.next());
    } else if (isDrawingNode(kind)) {
      // Drawing nodes that follow each other directly share one group. They add nothing to the
      // shadow.
      edgeWriter_.add(nextMarker());
      while (isDrawingNode(nodes.peek().kind)) edgeWriter_.add(nodes.next());
    } else if (startsCurve(kind)) {
      edgeWriter_.add(nextMarker());
      convertCurve(nodes, edgeWriter_, scene_.fineness.angleStep, /*asFaces=*/false);
    } else if (const SolidKind* solid = findSolidKind(kind)) {
      // One marker goes into both models, so a solid's edges and its shadow carry the same group
      // number.
      const gm_node marker = nextMarker();
      edgeWriter_.add(marker);
      shadowWriter_.add(marker);
      solid->edges(nodes, scene_);
    }
  }

  void setMode(const gm_node& mode) {
    // An unknown mode leaves the previous one in force.
    if (mode.parameter > kKeepHiddenAlongVector) return;
    const bool keeps = mode.parameter == kKeepHiddenAlongVector
                           ? angleBetweenUnits(vectorOf(mode), scene_.eye.direction) < tolerances().angle
                           : mode.parameter == kKeepHidden;
    scene_.hiddenLinetype = keeps ? GM_LINETYPE_HIDDEN : GM_LINETYPE_UNDRAWN;
    // addHidden reads this after the walk, so a single valid mode node cancels the caller's count
    // for the whole picture.
    keptCount_ = 0;
  }

  // 0 is no group, so the numbers wrap to 1.
  gm_node nextMarker() {
    // 0 gives 1, 65534 gives 65535, and 65535 gives 1 again.
    group_ = group_ % UINT16_MAX + 1;
    return groupMarker(group_);
  }

  // The order of declaration matters: the writers point to the models and scene_ is built with the
  // writers, so each must exist before the next.
  OwnedModel edges_, shadow_;
  NodeWriter edgeWriter_{&edges_}, shadowWriter_{&shadow_};
  EdgeScene scene_;
  int keptCount_;
  uint16_t group_ = 0;
};

}  // namespace

void buildSelfHiddenPicture(const gm_model& source, const Eye& eye, uint32_t options, int hidden,
                            NodeWriter& edges, NodeWriter& shadow) {
  if (nodesOf(source).empty()) return;
  const std::optional<Frame> view =
      looksStraightDown(eye.direction) ? std::nullopt : std::optional(eye.frame);
  OwnedModel inView;
  if (view) {
    NodeWriter(&inView).add(nodesOf(source));
    transformToLocal(inView, *view);
  }
  // Once the model is in view coordinates the default eye applies; the caller's eye would turn it
  // twice.
  GroupedPicture picture(view ? Eye() : eye, options, hidden);
  picture.draw(view ? inView : source);
  if (shadow) appendShadow(shadow, picture.shadow(), /*dropMarkers=*/true, view);
  picture.addHidden(edges, eye);
}

}  // namespace tervane

using namespace tervane;

int gm_model_create_selfhided_edgepic_and_shadow(const gm_model* src, const gm_eyeinfo* eye, gm_model* edges,
                                                 gm_model* shadow, uint32_t options, int16_t hidden) {
  // The source is read while the outputs are being written, so it may be neither of them. A null
  // `shadow` passes, as `src` is not null here.
  if (src == nullptr || eye == nullptr || edges == nullptr || edges == src || shadow == src)
    return kBadArgument;
  return writeTo(edges, [&](NodeWriter& edgeWriter) {
    return writeToOptional(shadow, [&](NodeWriter& shadowWriter) {
      buildSelfHiddenPicture(*src, Eye::from(*eye), options, hidden, edgeWriter, shadowWriter);
    });
  });
}

int gm_model_create_selfhided_edgepic(const gm_model* src, const gm_eyeinfo* eye, gm_model* edges,
                                      uint32_t options, int16_t hidden) {
  return gm_model_create_selfhided_edgepic_and_shadow(src, eye, edges, nullptr, options, hidden);
}

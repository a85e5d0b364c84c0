/*
 * Draws a round reduction as one eye sees it: silhouette lines, rims and, if the scene takes one,
 * a shadow. What the view makes of each rim is worked out once, on construction. add() then draws
 * the optional centre line and chooses between the end-on, side-on and oblique cases. Only the
 * oblique case has touch points, which its rim and shadow steps read. A solid cone gets its shadow
 * from the case that was chosen, a hollow one from its wall facets, whatever the case.
 */
#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/fittings/reduction/rim_tangents.h"

namespace tervane {
namespace {

bool isAlmostParallel(Vec3 a, Vec3 b) {
  const double angle = angleBetween(a, b);
  return angle < kOneDegree || angle > kPi - kOneDegree;
}

// Counter-clockwise about a rim's normal, the way from `minus` to `plus` leads round the side that is seen
// even where the rim is the far one.
struct RimChord {
  Vec3 minus, plus;
};

struct SeenEnd : ReductionEnd {
  bool isNear;  // its opening faces the viewer
  bool isEdgeOn;
  Vec3 side;            // in its plane, across the view
  // Filled by addOutline() just before the oblique case, so the other cases must not read it.
  RimChord touch = {};  // where the silhouette lines meet it

  RimChord diameter() const { return {center - radius * side, center + radius * side}; }
};

class ReductionView {
 public:
  ReductionView(const RoundReduction& cone, EdgeScene& scene)
      : cone_(cone),
        scene_(scene),
        view_(scene.eye.direction),
        start_(seen(cone.start, cone.end, -cone.start.normal)),
        end_(seen(cone.end, cone.start, cone.end.normal)) {}

  void add() {
    if (hasFlag(cone_.flags, GM_CONE_CENTER_LINE))
      addLine(scene_.edges, GM_LINETYPE_CENTER, start_.center, end_.center);
    addOutline();
    if (scene_.shadow && isHollow()) addWallShadow();
  }

 private:
  SeenEnd seen(const ReductionEnd& at, const ReductionEnd& other, Vec3 outwards) const {
    Vec3 side = unitCross(view_, at.normal);
    if (isAlmostParallel(view_, at.normal)) {
      // Seen face on, the rim gives no stable direction across the view. One is borrowed from the
      // other rim, or from the axis if that rim is face on too, and its part along this normal is
      // removed so that the side stays in the rim's plane.
      const Vec3 borrowed =
          unitCross(view_, isAlmostParallel(view_, other.normal) ? cone_.axis : other.normal);
      side = unitCross(at.normal, unitCross(borrowed, at.normal));
    }
    const bool isEdgeOn = std::abs(angleBetween(view_, at.normal) - kHalfPi) < tolerances().angle;
    return {at, dot(view_, outwards) < 0, isEdgeOn, side};
  }

  bool isHollow() const { return hasFlag(cone_.flags, GM_CONE_HOLLOW); }
  bool wantsBodyShadow() const { return scene_.shadow && !isHollow(); }

  void addOutline() {
    // This test has to come before rimTangents(), which starts its probes from the axis as it
    // appears on the screen, and that vanishes when the axis points along the view.
    if (isAlmostParallel(view_, cone_.axis)) return addEndOn();
    if (start_.isEdgeOn && end_.isEdgeOn) return addSideOn();
    const std::optional<RimTangents> tangents = rimTangents(cone_, view_);
    if (!tangents) return addEndOn();
    start_.touch = {tangents->minus.onStart, tangents->plus.onStart};
    end_.touch = {tangents->minus.onEnd, tangents->plus.onEnd};
    addOblique(*tangents);
  }

  // gm_creduction_edgepic_axis: one rim surrounds the other.
  void addEndOn() {
    const auto addWholeRim = [&](const SeenEnd& at, const SeenEnd& other) {
      // A far rim shows only if it reaches out past the near one. Behind a near rim of radius 50,
      // one of radius 80 is drawn as visible, while one of radius 30 appears at most as a hidden
      // line.
      const bool isVisible = at.isNear || at.radius > other.radius;
      if (!at.drawn || !(isVisible || scene_.showsHidden())) return;
      addCircle(scene_.edges, isVisible ? cone_.linetype : Linetype{GM_LINETYPE_HIDDEN}, at.center, at.normal,
                at.radius);
    };
    addWholeRim(start_, end_);
    addWholeRim(end_, start_);
    if (!wantsBodyShadow()) return;
    const SeenEnd& larger = end_.radius > start_.radius ? end_ : start_;
    scene_.shadow.disc(larger.center, larger.normal, larger.radius, scene_.fineness.segments,
                       planeFlags(larger));
  }

  void addSideOn() {
    const RimChord first = start_.diameter(), second = end_.diameter();
    addLine(scene_.edges, cone_.linetype, first.plus, second.plus);
    addLine(scene_.edges, cone_.linetype, first.minus, second.minus);
    // Both rims are edge-on here, so addRim() takes their diameters and leaves the unset touch
    // points alone.
    addRim(start_);
    addRim(end_);
    if (!wantsBodyShadow()) return;
    // By the axis, not the rim's normal: the ends of an eccentric reduction may lie at different depths.
    scene_.shadow.header(start_.center, scene_.shadow.towardViewer(unitCross(start_.side, cone_.axis)));
    scene_.shadow.points({first.plus, second.plus, second.minus, first.minus});
  }

  void addOblique(const RimTangents& tangents) {
    // The two silhouettes come in the order of commonTangents() with the larger rim first.
    const bool plusFirst = start_.radius > end_.radius ? start_.isNear : end_.isNear;
    const RimTangent& a = plusFirst ? tangents.plus : tangents.minus;
    const RimTangent& b = plusFirst ? tangents.minus : tangents.plus;
    addLine(scene_.edges, cone_.linetype, a.onStart, a.onEnd);
    addLine(scene_.edges, cone_.linetype, b.onStart, b.onEnd);
    addRim(start_);
    addRim(end_);
    if (!wantsBodyShadow()) return;

    scene_.shadow.face(a.onStart, a.onEnd, b.onEnd, b.onStart);
    if (end_.joined && end_.radius > start_.radius) addJointShadow(end_, a.onEnd, b.onEnd);
    if (start_.joined && start_.radius > end_.radius) addJointShadow(start_, b.onStart, a.onStart);
    addRimShadow(start_);
    addRimShadow(end_);
  }

  // A free near rim is a full circle; otherwise the seen arc runs from minus to plus. With the
  // view along +y and the normal along +z, side is +x, and the turn from -x to +x passes -y, which
  // is the viewer's side.
  void addRim(const SeenEnd& at) {
    if (!at.drawn) return;
    if (at.isNear && !at.joined && !at.isEdgeOn) {
      addCircle(scene_.edges, cone_.linetype, at.center, at.normal, at.radius);
      return;
    }
    const auto [minus, plus] = at.isNear || at.isEdgeOn ? at.diameter() : at.touch;
    addArc(scene_.edges, cone_.linetype, {at.center, at.normal, minus, plus});
    if (scene_.showsHidden() && !at.isEdgeOn)
      addArc(scene_.edges, GM_LINETYPE_HIDDEN, {at.center, at.normal, plus, minus});
  }

  // The neighbour's shadow starts at the rim's diameter, which the silhouettes of a widening cone stop short
  // of.
  void addJointShadow(const SeenEnd& at, Vec3 touch1, Vec3 touch2) {
    const auto [minus, plus] = at.diameter();
    // Starting at the diameter's end that is closer to the first touch point keeps the four
    // corners from crossing over.
    const bool plusFirst = distance(minus, touch1) > distance(plus, touch1);
    scene_.shadow.face(plusFirst ? plus : minus, touch1, touch2, plusFirst ? minus : plus);
  }

  // What a free rim adds beyond the quadrilateral of the silhouettes.
  void addRimShadow(const SeenEnd& at) {
    if (at.joined || at.isEdgeOn) return;
    const auto [minus, plus] = at.touch;
    // A near rim sticks out with its back half, from plus to minus, and a far rim with its front
    // half, from minus to plus.
    scene_.shadow.arcFace(at.center, at.normal, at.isNear ? plus : minus, at.isNear ? minus : plus,
                          scene_.fineness.angleStep, planeFlags(at));
  }

  static uint16_t planeFlags(const SeenEnd& at) { return at.isNear ? 0 : GM_SHADOW_CLOSED; }

  // gm_creduction_hollow_shadow.
  void addWallShadow() {
    const RoundReduction::Rims rims = cone_.wallRims(scene_.fineness.segments);
    // `before` starts at the last corner, so the first facet closes the seam: with 8 corners the
    // pairs are 7-0, 0-1 and so on up to 6-7.
    for (size_t i = 0, before = rims.start.size() - 1; i < rims.start.size(); before = i++) {
      scene_.shadow.face(rims.start[before], rims.start[i], rims.end[i], rims.end[before]);
    }
  }

  const RoundReduction& cone_;
  EdgeScene& scene_;
  Vec3 view_;
  // Must stay declared after cone_ and view_, because seen() reads both while these two are being
  // initialised.
  SeenEnd start_, end_;
};

}  // namespace

void RoundReduction::addEdges(EdgeScene& scene) const { ReductionView(*this, scene).add(); }

}  // namespace tervane

/*
 * Draws the edge picture of a plane collar, and its shadow, for one view direction.
 * PlaneCollarView works out the two flanks, which side faces the viewer and, for a leaning collar,
 * the ellipse in which it meets the plane. Its add method turns down too steep a lean, then
 * chooses between an end-on view, a profile with or without flared corners, and an oblique view.
 * The drawing methods share one convention: second flank to first is the front half, first to
 * second the back.
 */
#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/math/curves/ellipse.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/fittings/collars/plane_collar.h"
#include "tervane/geometry/solids/plane_collar.h"

namespace tervane {
namespace {

constexpr double kSteepestLean = 1.3962634016;  // 80 degrees, and what rounding may add
constexpr double kLeastFlareTolerances = 10;
constexpr int kJunctionPointLimit = 68;

// Where a leaning collar meets the plane.
struct JunctionEllipse {
  EllipticArc whole;
  Vec3 minorAxis;

  // The axis and the normal must not be parallel, or minorAxis vanishes; the view builds an
  // ellipse for leaning collars alone. The ratio is the cosine of the lean: a radius of 50 at 60
  // degrees gives 0.5, a long half-axis of 50 / 0.5 = 100 and a short one of 50.
  static JunctionEllipse of(const PlaneCollar& collar) {
    const Vec3 minorAxis = unitCross(collar.axis, collar.planeNormal);
    const double ratio = dot(collar.axis, collar.planeNormal);
    const Vec3 majorAxis = collar.radius / ratio * unitCross(minorAxis, collar.planeNormal);
    return {{collar.footCenter, collar.planeNormal, majorAxis, 0, kTwoPi, ratio}, minorAxis};
  }

  // The arc's limits are ellipse parameters, which differ from the angles seen at the centre: at a
  // ratio of 0.5, an angle of 45 degrees belongs to the parameter 63.4 degrees.
  double parameterOf(Vec3 point) const {
    return ellipseParameterAngle(angleFromAxis(whole.baseAxis, minorAxis, point - whole.center), whole.ratio);
  }

  EllipticArc between(Vec3 from, Vec3 to) const {
    EllipticArc arc = whole;
    arc.startAngle = parameterOf(from);
    arc.endAngle = parameterOf(to);
    // Keeps the arc running forwards: from 270 to 90 degrees becomes 270 to 450, a half turn.
    if (arc.endAngle < arc.startAngle) arc.endAngle += kTwoPi;
    return arc;
  }
};

// A silhouette line, from the free end to the plane.
struct Flank {
  Vec3 top, foot;
};

// The arc by which a flank turns into the plane's trace.
struct FlaredCorner {
  Vec3 onFlank, middle, onPlane;
  bool leavesFlank;
};

class PlaneCollarView {
 public:
  // The flanks need view_ and aside_, so those fields must stay declared before them. As the axis
  // leads to the plane, a view that goes along with it meets the free end first.
  PlaneCollarView(const PlaneCollar& collar, EdgeScene& scene)
      : collar_(collar),
        scene_(scene),
        view_(scene.eye.direction),
        aside_(unitCross(view_, collar.axis)),
        first_(flankAt(aside_)),
        second_(flankAt(-aside_)),
        endIsNear_(angleBetweenUnits(view_, collar.axis) < kHalfPi),
        isSideView_(arePerpendicular(view_, collar.axis, tolerances().angle)),
        seesPlaneFromBehind_(angleBetweenUnits(view_, collar.planeNormal) > kHalfPi) {
    if (!areParallel(collar.axis, collar.planeNormal, tolerances().angle))
      ellipse_ = JunctionEllipse::of(collar);
  }

  bool add() {
    // The centre line is written before the lean is tested, so it goes out even if the result is
    // false.
    if (collar_.has(GM_CP_COLLAR_CENTER_LINE)) {
      addLine(scene_.edges, GM_LINETYPE_CENTER, collar_.endCenter, collar_.footCenter);
    }
    if (ellipse_ && angleBetweenUnits(collar_.axis, collar_.planeNormal) > kSteepestLean) return false;
    if (areParallel(view_, collar_.axis, tolerances().angle)) {
      addEndOn();
      return true;
    }
    if (!isProfile()) {
      addObliqueEdges();
      if (wantsBodyShadow()) addObliqueShadow();
    } else if (collar_.flare > kLeastFlareTolerances * tolerances().point) {
      addFlaredProfile();
    } else {
      addPlainProfile();
    }
    if (scene_.shadow && collar_.has(GM_CP_COLLAR_HOLLOW)) addFacetedShadow();
    return true;
  }

 private:
  double step() const { return scene_.fineness.angleStep; }
  bool drawsEnd() const { return !collar_.has(GM_CP_COLLAR_END_UNDRAWN); }
  bool drawsJunction() const { return !collar_.has(GM_CP_COLLAR_JUNCTION_UNDRAWN); }
  bool wantsBodyShadow() const { return scene_.shadow && !collar_.has(GM_CP_COLLAR_HOLLOW); }
  // Stored pictures rely on any option having this effect, not only GM_EDGES_WITH_HIDDEN.
  bool showsHidden() const { return scene_.fineness.options != 0; }

  // Both the free end and the plane are seen edge-on.
  bool isProfile() const {
    // For a straight collar, a view across the axis is enough. A leaning one must also be seen
    // along the ellipse's short axis, or its junction opens into a curve.
    return isSideView_ && (!ellipse_ || areParallel(view_, ellipse_->minorAxis, tolerances().angle));
  }

  Flank flankAt(Vec3 side) const {
    const Vec3 top = collar_.endCenter + collar_.radius * side;
    return {top, collar_.footOf(top)};
  }

  void drawLine(Vec3 from, Vec3 to) { addLine(scene_.edges, collar_.linetype, from, to); }
  void drawCircle(Vec3 center) {
    addCircle(scene_.edges, collar_.linetype, center, collar_.axis, collar_.radius);
  }

  // From the second flank to the first is the front half, and from the first to the second the back half.
  void drawEndHalf(Linetype linetype, Flank from, Flank to) {
    addArc(scene_.edges, linetype, {collar_.endCenter, collar_.axis, from.top, to.top});
  }
  // Turning about planeNormal gives the same front and back as turning about the axis, because the
  // normal points away from the collar.
  void drawJunctionHalf(Linetype linetype, Flank from, Flank to) {
    if (ellipse_) {
      addEllipse(scene_.edges, linetype, ellipse_->between(from.foot, to.foot));
    } else {
      addArc(scene_.edges, linetype, {collar_.footCenter, collar_.planeNormal, from.foot, to.foot});
    }
  }

  void drawWholeJunction(Linetype linetype, Vec3 normalIfRound) {
    if (ellipse_) {
      addEllipse(scene_.edges, linetype, ellipse_->whole);
    } else {
      addCircle(scene_.edges, linetype, collar_.footCenter, normalIfRound, collar_.radius);
    }
  }

  void addFacetedShadow() {
    const auto [end, junction] = collar_.rings(scene_.fineness);
    // `before` starts at the last point, so the first face closes the ring: with four points the
    // pairs are 3-0, 0-1, 1-2 and 2-3.
    for (size_t i = 0, before = end.size() - 1; i < end.size(); before = i++) {
      scene_.shadow.face(end[before], end[i], junction[i], junction[before]);
    }
  }

  void addEndOn() {
    if (endIsNear_ && drawsEnd()) drawCircle(collar_.endCenter);
    if (!endIsNear_ && drawsJunction()) drawWholeJunction(collar_.linetype, collar_.axis);
    if (!wantsBodyShadow()) return;
    // Behind all of the junction, so as not to hide it.
    const Vec3 behindJunction =
        ellipse_ ? footOnLine(collar_.endCenter, collar_.axis, collar_.footCenter + ellipse_->whole.baseAxis)
                 : collar_.footCenter;
    // The ellipse's base axis leans back towards the free end, which is the far one when the
    // junction faces the viewer. With a radius of 50 and a lean of 60 degrees, the disc lies 86.6
    // behind the foot centre.
    scene_.shadow.disc(endIsNear_ ? collar_.endCenter : behindJunction, collar_.axis, collar_.radius,
                       scene_.fineness.segments);
  }

  // The slices of a profile lie in one plane, through the first flank's top and facing the viewer.
  void addProfileShadow(std::initializer_list<Vec3> outline) {
    if (!wantsBodyShadow()) return;
    scene_.shadow.header(first_.top, -view_);
    scene_.shadow.points(outline);
  }

  void addPlainProfile() {
    drawLine(second_.top, second_.foot);
    drawLine(first_.top, first_.foot);
    if (drawsEnd()) drawEndHalf(collar_.linetype, second_, first_);
    if (drawsJunction()) drawJunctionHalf(collar_.linetype, second_, first_);
    addProfileShadow({first_.top, second_.top, second_.foot, first_.foot});
  }

  // Empty where the free end touches the plane or dips through it. `side` is 1 for the first flank, else -1.
  std::optional<FlaredCorner> cornerOf(Flank flank, double side) const {
    // Signed along the axis, so a flank whose top is already beyond the plane comes out negative.
    // The negated test below also rejects a NaN.
    const double flankLength = dot(flank.foot - flank.top, collar_.axis);
    if (!(flankLength > tolerances().point)) return std::nullopt;
    const bool leavesFlank = collar_.flare < flankLength - tolerances().point;
    // A flare longer than the flank is cut to it, and the arc then begins at the free end.
    const double tangent = leavesFlank ? collar_.flare : flankLength;
    const Vec3 outwards = side * unitCross(view_, collar_.planeNormal);
    // Tangent length times the tangent of half the angle between flank and plane gives the arc's
    // radius: a flare of 20 yields 20 on a square collar, and 34.6 where that angle is 120
    // degrees.
    const double radius = tangent * std::tan(angleBetweenUnits(-collar_.axis, outwards) / 2);
    const Vec3 onFlank = flank.top + (flankLength - tangent) * collar_.axis;
    return FlaredCorner{onFlank, movedToward(onFlank + side * radius * aside_, flank.foot, radius),
                        flank.foot + tangent * outwards, leavesFlank};
  }

  void addFlaredProfile() {
    if (drawsEnd()) drawEndHalf(collar_.linetype, second_, first_);
    const std::optional<FlaredCorner> first = cornerOf(first_, 1), second = cornerOf(second_, -1);
    if (first) {
      drawLine(first_.top, first->onFlank);
      addArcThrough(scene_.edges, collar_.linetype, std::nullopt, first->onFlank, first->middle,
                    first->onPlane);
    }
    if (drawsJunction())
      drawLine(first ? first->onPlane : first_.foot, second ? second->onPlane : second_.foot);
    if (second) {
      drawLine(second_.top, second->onFlank);
      addArcThrough(scene_.edges, collar_.linetype, std::nullopt, second->onPlane, second->middle,
                    second->onFlank);
    }

    // The slices need both corners; with one missing, the lines are drawn without this shadow.
    if (!first || !second) return;
    // A record must be convex, so the profile goes in slices.
    if (first->leavesFlank || second->leavesFlank) {
      addProfileShadow({first_.top, first->onFlank, second->onFlank, second_.top});
    }
    // Two chords stand for each arc, meeting at its middle, where the two slices join.
    addProfileShadow({first->onFlank, first->middle, second->middle, second->onFlank});
    addProfileShadow({first->middle, first->onPlane, second->onPlane, second->middle});
  }

  void addObliqueEdges() {
    drawLine(first_.top, first_.foot);
    drawLine(second_.top, second_.foot);
    if (drawsJunction()) drawObliqueJunction();
    if (drawsEnd()) drawObliqueEnd();
  }

  void drawObliqueJunction() {
    // From behind the plane no part of the collar's body lies in front of the junction, so it is
    // drawn whole, in one linetype.
    if (seesPlaneFromBehind_) {
      const bool isHidden = collar_.has(GM_CP_COLLAR_BEHIND_PLANE);
      return drawWholeJunction(isHidden ? Linetype{GM_LINETYPE_HIDDEN} : collar_.linetype,
                               collar_.planeNormal);
    }
    drawJunctionHalf(collar_.linetype, second_, first_);
    if (showsHidden()) drawJunctionHalf(GM_LINETYPE_HIDDEN, first_, second_);
  }

  void drawObliqueEnd() {
    // In a side view the free end is edge-on and shrinks to the line between the two tops.
    if (isSideView_) return drawLine(first_.top, second_.top);
    if (endIsNear_ && !collar_.has(GM_CP_COLLAR_END_JOINED)) return drawCircle(collar_.endCenter);
    drawEndHalf(collar_.linetype, second_, first_);
    if (!endIsNear_ && showsHidden()) drawEndHalf(GM_LINETYPE_HIDDEN, first_, second_);
  }

  // The face between the flanks, and at each end the half that sticks out beyond it: the back half of an end
  // that faces the viewer, else the front half.
  void addObliqueShadow() {
    ShadowWriter& shadow = scene_.shadow;
    shadow.face(first_.foot, first_.top, second_.top, second_.foot);
    // An end seen edge-on has no half that sticks out, so it adds no face.
    if (!isSideView_) {
      const auto [from, to, flags] = outerHalf(endIsNear_);
      shadow.arcFace(collar_.endCenter, collar_.axis, from.top, to.top, step(), flags);
    }
    const auto [from, to, flags] = outerHalf(seesPlaneFromBehind_);
    // The ellipse goes out as a polygon of points, the circle as an arc; both cover the same half.
    if (ellipse_) {
      shadow.polygon(ellipsePoints(ellipse_->between(from.foot, to.foot), step(), kJunctionPointLimit),
                     collar_.planeNormal, flags);
    } else {
      shadow.arcFace(collar_.footCenter, collar_.planeNormal, from.foot, to.foot, step(), flags);
    }
  }

  struct ShadowHalf {
    Flank from, to;
    uint16_t flags;
  };
  // Pairs the half with its flags, so that the free end and the junction follow one rule. In an
  // oblique view of a straight collar, one of them faces the viewer and the other doesn't, so one
  // adds its back half and the other its front half.
  ShadowHalf outerHalf(bool facesViewer) const {
    return facesViewer ? ShadowHalf{first_, second_, 0} : ShadowHalf{second_, first_, GM_SHADOW_CLOSED};
  }

  const PlaneCollar& collar_;
  EdgeScene& scene_;
  Vec3 view_;
  Vec3 aside_;  // across the view and the axis, towards the first flank
  Flank first_, second_;
  bool endIsNear_, isSideView_, seesPlaneFromBehind_;
  std::optional<JunctionEllipse> ellipse_;  // none for a straight collar
};

}  // namespace

bool PlaneCollar::addEdges(EdgeScene& scene) const { return PlaneCollarView(*this, scene).add(); }

}  // namespace tervane

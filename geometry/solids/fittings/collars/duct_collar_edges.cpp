/*
 * Draws the edge picture of a duct collar, and the shadow that covers what lies behind it, for one
 * view direction. DuctCollarView first derives a frame from the view and the axis, with the two
 * silhouette lines called flanks. Its add method then picks one of four cases: end on, along the
 * main duct, square to both axes, or oblique. The cases share the frame's notion of first, second,
 * front and back; in the oblique one, MainOutline tells which part of the junction the main duct
 * covers.
 */
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/fittings/collars/duct_collar.h"
#include "tervane/geometry/solids/duct_collar.h"

namespace tervane {
namespace {

constexpr double kNearlySquare = 0.034906585039886556;  // two degrees
constexpr double kShortestOutline = 1.0;
constexpr double kShortestCornerChord = 0.1;
// A side view's shadow stands in front of the axes and reaches into the main duct, by these parts of the
// radii.
constexpr double kShadowLead = 0.1, kShadowOverlap = 0.1;
// The strip over the main duct's outline, in tolerances; and how far out its ends are sought, in radii.
constexpr double kStripTolerances = 4;
constexpr double kStripSearchRadii = 200;
// A point of the junction this close to the main duct's outline counts as on it.
constexpr double kOutlineSnapPerRadius = 0.001, kLargestOutlineSnap = 0.1;

// The outline of the main duct on the collar's side, and the plane that parts its front from its back.
struct MainOutline {
  Vec3 point, along;
  Vec3 outwards, toViewer;

  // The view must not run along mainAxis, or the first product vanishes; add deals with that view
  // earlier. The view direction leads away from the eye, so toViewer is the normal that goes
  // against it. Looking along -z at a main duct along x with a collar along y, outwards is y and
  // toViewer is z.
  static MainOutline of(const DuctCollar& collar, Vec3 mainAxis, Vec3 view) {
    Vec3 outwards = unitCross(mainAxis, view);
    if (dot(outwards, collar.axis) < 0) outwards = -outwards;
    const Vec3 across = unitCross(mainAxis, outwards);
    return {collar.mainPoint + collar.mainRadius * outwards, mainAxis, outwards,
            dot(across, view) > 0 ? -across : across};
  }

  double lead(Vec3 p) const { return heightAbovePlane(p, point, toViewer); }
  bool shows(Vec3 p) const { return lead(p) >= -tolerances().planeSide; }

  // Divides the way from a to b in the ratio of their distances from the plane, then drops the
  // point on the outline itself: leads of -3 and 1 put the cut at 3/4 of the way. The leads must
  // not both be zero; hideBehind calls this where both exceed the snap.
  Vec3 crossing(Vec3 a, Vec3 b) const {
    const double fromA = std::abs(lead(a)), fromB = std::abs(lead(b));
    return footOnLine(point, along, a + (b - a) * (fromA / (fromA + fromB)));
  }
};

// Two chains that share their ends, and together go once round the collar.
struct Junction {
  std::vector<Vec3> visible, hidden;

  // Expects `visible` to run from the second flank to the first, and `hidden` from the first back
  // to the second. Covered ends of `visible` are cut off and hung on `hidden`, so that the chains
  // still share their ends.
  void hideBehind(const MainOutline& outline, double snap) {
    const auto shows = [&](Vec3 p) { return outline.shows(p); };
    const auto isOnOutline = [&](size_t i) { return std::abs(outline.lead(visible[i])) <= snap; };
    const auto splitBefore = [&](size_t i) {
      visible.insert(visible.begin() + i, outline.crossing(visible[i - 1], visible[i]));
    };

    size_t first = std::ranges::find_if(visible, shows) - visible.begin();
    // The chain starts at a covered point. A neighbour within the snap serves as the cut;
    // otherwise a crossing is inserted, and `first` then denotes that new point.
    if (first > 0 && first < visible.size() && !isOnOutline(first)) {
      if (isOnOutline(first - 1)) {
        --first;
      } else {
        splitBefore(first);
      }
    }
    // Fewer than two points are left to show, so the chain joins the hidden one. Its first point
    // is skipped because `hidden` already ends there.
    if (first + 1 >= visible.size()) {
      hidden.insert(hidden.end(), visible.begin() + 1, visible.end());
      visible.clear();
      return;
    }

    size_t last = visible.size() - 1;
    while (last > first && !shows(visible[last])) --last;
    // The same cut at the far end: `last` moves on to the covered neighbour, or to the crossing
    // inserted before it.
    if (last + 1 < visible.size() && !isOnOutline(last)) {
      ++last;
      if (!isOnOutline(last)) splitBefore(last);
    }
    // Skips the ends that `hidden` already holds, and repeats the cuts in both chains. With seven
    // points, first = 2 and last = 4, points 4 and 5 go before the hidden chain, 1 and 2 after it,
    // and 2 to 4 stay visible.
    hidden.insert(hidden.begin(), visible.begin() + last, visible.end() - 1);
    hidden.insert(hidden.end(), visible.begin() + 1, visible.begin() + first + 1);
    visible = std::vector(visible.begin() + first, visible.begin() + last + 1);
  }
};

// A silhouette line, from the free end to the main duct.
struct Flank {
  Vec3 top, foot;
};

struct CornerSize {
  double flankLength, tangent, toCenter;

  // innerAngle is the angle between the flank and the main outline. The tangent can't exceed the
  // flank, and the arc's centre lies tangent / cos(innerAngle / 2) from the foot: 70.7 for a
  // tangent of 50 at a square corner.
  static CornerSize of(Flank flank, double wantedTangent, double innerAngle) {
    const double flankLength = distance(flank.foot, flank.top),
                 tangent = std::min(wantedTangent, flankLength);
    return {flankLength, tangent, tangent / std::cos(innerAngle / 2)};
  }
};

// The arc by which a flank turns into the main duct's outline.
struct RoundedCorner {
  Vec3 onMain, middle, onFlank;
  bool leavesFlank;

  // The tangent points are equally far from the foot, so the centre lies on the line from the foot
  // through their midpoint. The middle of the arc is one radius back from the centre: with a
  // tangent of 50 at a square corner, 70.7 - 50 = 20.7 from the foot.
  static RoundedCorner at(Vec3 foot, Vec3 alongMain, Vec3 alongFlank, CornerSize size) {
    const Vec3 onMain = foot + size.tangent * alongMain, onFlank = foot + size.tangent * alongFlank;
    const Vec3 center = movedToward(foot, midpoint(onMain, onFlank), size.toCenter);
    return {onMain, movedToward(center, foot, distance(center, onMain)), onFlank,
            size.flankLength > size.tangent + kShortestOutline};
  }

  bool isOpen() const { return distance(onMain, onFlank) > kShortestCornerChord; }
};

class DuctCollarView {
 public:
  // Fields are initialised in the order of their declaration, and aside_, front_, mainAxis_ and
  // the flanks build on those before them. A view along the collar leaves aside_ without a
  // meaning, so add tests for it first, and addEndOn uses no flank.
  DuctCollarView(const DuctCollar& collar, EdgeScene& scene)
      : collar_(collar),
        scene_(scene),
        view_(scene.eye.direction),
        aside_(unitCross(view_, collar.axis)),
        front_(unitCross(aside_, collar.axis)),
        mainAxis_(angleBetweenUnits(collar.mainAxis, aside_) < kHalfPi ? -collar.mainAxis : collar.mainAxis),
        first_(flankAt(aside_)),
        second_(flankAt(-aside_)),
        pointsAway_(angleBetweenUnits(view_, collar.axis) < kHalfPi) {}

  void add() {
    if (areParallel(view_, collar_.axis, tolerances().angle)) {
      addEndOn();
    } else if (areParallel(view_, mainAxis_, tolerances().angle)) {
      addAlongMain();
    } else if (isAcrossView(mainAxis_) && isAcrossView(collar_.axis)) {
      addSideView();
    } else {
      const MainOutline outline = MainOutline::of(collar_, mainAxis_, view_);
      if (scene_.shadow) addObliqueShadow(outline);
      if (scene_.edges) addObliqueEdges(outline);
    }
  }

 private:
  double step() const { return scene_.fineness.angleStep; }
  bool isAcrossView(Vec3 axis) const { return arePerpendicular(view_, axis, tolerances().angle); }
  bool drawsEnd() const { return !collar_.has(GM_CC_COLLAR_END_UNDRAWN); }
  bool drawsJunction() const { return !collar_.has(GM_CC_COLLAR_JUNCTION_UNDRAWN); }
  bool showsHidden(uint16_t flag) const { return scene_.showsHidden() || collar_.has(flag); }

  Flank flankAt(Vec3 side) const {
    const Vec3 top = collar_.endCenter + collar_.radius * side;
    return {top, collar_.footOf(top)};
  }

  // Both halves turn about the axis, so swapping the ends swaps front and back. With the view
  // along -z and the axis along y, aside_ is x, and the turn about y from -x to x passes through
  // z, the viewer's side.
  CircularArc frontHalf() const { return {collar_.endCenter, collar_.axis, second_.top, first_.top}; }
  CircularArc backHalf() const { return {collar_.endCenter, collar_.axis, first_.top, second_.top}; }
  std::vector<Vec3> junctionUnder(const CircularArc& half) const {
    return collar_.feetOf(arcPoints(half, step()));
  }

  void addEndCircle(Linetype linetype) {
    addCircle(scene_.edges, linetype, collar_.endCenter, collar_.axis, collar_.radius);
  }

  void addEndOn() {
    // From behind, the circle stands for the junction, which coincides with the collar's round in
    // this view; from the front it is the free end.
    if (!(pointsAway_ ? drawsJunction() : drawsEnd())) return;
    if (!pointsAway_ || !collar_.has(GM_CC_COLLAR_BEHIND_MAIN)) {
      addEndCircle(collar_.linetype);
    } else if (showsHidden(GM_CC_COLLAR_WITH_HIDDEN_JUNCTION)) {
      addEndCircle(GM_LINETYPE_HIDDEN);
    }
  }

  void addFlanksAndEnd(bool endIsEdgeOn) {
    for (const Flank& flank : {first_, second_})
      addLine(scene_.edges, collar_.linetype, flank.foot, flank.top);
    if (!drawsEnd()) return;
    if (!endIsEdgeOn && !pointsAway_ && !collar_.has(GM_CC_COLLAR_END_JOINED)) {
      return addEndCircle(collar_.linetype);
    }
    // Seen edge-on, the front half covers the back half, so no hidden arc is added then.
    addArc(scene_.edges, collar_.linetype, frontHalf());
    if (!endIsEdgeOn && showsHidden(GM_CC_COLLAR_WITH_HIDDEN_END)) {
      addArc(scene_.edges, GM_LINETYPE_HIDDEN, backHalf());
    }
  }

  // The half of the free end that sticks out beyond the flanks.
  void addEndShadow() {
    if (collar_.has(GM_CC_COLLAR_END_JOINED)) return;
    const CircularArc half = pointsAway_ ? frontHalf() : backHalf();
    scene_.shadow.arcFace(half.center, half.normal, half.start, half.end, step(),
                          pointsAway_ ? GM_SHADOW_CLOSED : 0);
  }

  // Seen along the main duct, the junction falls on the duct's own circle, so no curve is drawn
  // for it.
  void addAlongMain() {
    addFlanksAndEnd(isAcrossView(collar_.axis));
    scene_.shadow.face(first_.foot, first_.top, second_.top, second_.foot);
    addEndShadow();
  }

  void addObliqueEdges(const MainOutline& outline) {
    if (drawsJunction()) {
      Junction junction{junctionUnder(frontHalf()), junctionUnder(backHalf())};
      // With the free end turned away, the main duct may cover part of the junction's front half.
      // The snap is 0.05 for a radius of 50 and stops growing at a radius of 100.
      if (pointsAway_) {
        junction.hideBehind(outline, std::min(collar_.radius * kOutlineSnapPerRadius, kLargestOutlineSnap));
      }
      addPolyline(scene_.edges, collar_.linetype, junction.visible);
      if (showsHidden(GM_CC_COLLAR_WITH_HIDDEN_JUNCTION)) {
        addPolyline(scene_.edges, GM_LINETYPE_HIDDEN, junction.hidden);
      }
    }
    addFlanksAndEnd(false);
  }

  void addObliqueShadow(const MainOutline& outline) {
    scene_.shadow.header(collar_.endCenter, front_, GM_SHADOW_CLOSED);
    scene_.shadow.points({first_.foot, first_.top, second_.top, second_.foot});
    addEndShadow();
    addOutlineStrip(outline);
  }

  // Hides the main duct's outline where it passes through the collar.
  void addOutlineStrip(const MainOutline& outline) {
    // Seeks the collar's wall along the main outline, starting 200 radii to one side of the point
    // abreast of the free end, which is 10000 for a radius of 50. The opposite sign finds the wall
    // from the other side.
    const auto entryFrom = [&](double radii) {
      const Vec3 abreast = footOnLine(outline.point, outline.along, collar_.endCenter);
      return approachLine(abreast + radii * collar_.radius * outline.along, outline.along, collar_.endCenter,
                          collar_.axis, collar_.radius);
    };
    const LineApproach from = entryFrom(kStripSearchRadii), to = entryFrom(-kStripSearchRadii);
    // An outline that misses the collar, or touches it at a single point, has no stretch to cover.
    if (from.outcome != LineApproach::kFound || coincide(from.point, to.point)) return;
    const Vec3 lead = -kStripTolerances * tolerances().planeSide * view_;
    const Vec3 margin = kStripTolerances * tolerances().viewPlane * outline.outwards;
    scene_.shadow.header(from.point + lead + margin, outline.toViewer, GM_SHADOW_CLOSED);
    scene_.shadow.points({from.point + lead + margin, from.point + lead - margin, to.point + lead - margin,
                          to.point + lead + margin});
  }

  void addSideView() {
    const double angle = angleBetweenUnits(mainAxis_, collar_.axis);
    const CornerSize firstSize = CornerSize::of(first_, collar_.cornerLength, kPi - angle);
    // The inner angles of the two corners add up to 180 degrees: with 60 degrees between the axes,
    // the first has 120 and the second 60. Within two degrees of square, the second corner takes
    // the size of the first.
    const CornerSize secondSize = std::abs(angle - kHalfPi) < kNearlySquare
                                      ? firstSize
                                      : CornerSize::of(second_, collar_.cornerLength, angle);
    const RoundedCorner first = RoundedCorner::at(first_.foot, -mainAxis_, collar_.axis, firstSize);
    const RoundedCorner second = RoundedCorner::at(second_.foot, mainAxis_, collar_.axis, secondSize);
    if (scene_.edges) addSideEdges(first, second);
    if (scene_.shadow) addSideShadow(first, second);
  }

  void addSideEdges(const RoundedCorner& first, const RoundedCorner& second) {
    NodeWriter& out = scene_.edges;
    if (first.leavesFlank) addLine(out, collar_.linetype, first.onFlank, first_.top);
    if (second.leavesFlank) addLine(out, collar_.linetype, second.onFlank, second_.top);
    if (drawsJunction()) {
      for (const RoundedCorner& corner : {first, second}) {
        addArcThrough(out, collar_.linetype, std::nullopt, corner.onMain, corner.middle, corner.onFlank);
      }
      addPolyline(out, collar_.linetype, junctionUnder(frontHalf()));
    }
    if (drawsEnd()) addArc(out, collar_.linetype, frontHalf());
  }

  void addSideShadow(const RoundedCorner& first, const RoundedCorner& second) {
    ShadowWriter& shadow = scene_.shadow;
    const Vec3 inwards = -kShadowOverlap * collar_.mainRadius * collar_.axis;
    const Vec3 lead = collar_.endCenter - kShadowLead * collar_.radius * view_;
    shadow.header(lead, front_);
    if (first.isOpen() || second.isOpen()) {
      // A record must be convex, so the rounded foot gets one of its own.
      if (!coincide(first.onFlank, first_.top) || !coincide(second.onFlank, second_.top)) {
        shadow.points({second.onFlank, second_.top, first_.top, first.onFlank});
        shadow.header(lead, front_);
      }
    } else {
      // Sharp corners need no second record: the outline starts here, and the points below
      // complete it.
      shadow.points({second_.foot, second_.top, first_.top});
    }
    shadow.point(first.onFlank);
    // A corner that isn't open has onMain almost on top of onFlank, so the point is left out.
    if (first.isOpen()) shadow.point(first.onMain);
    shadow.points({first.onMain + inwards, second.onMain + inwards});
    if (second.isOpen()) shadow.point(second.onMain);
    shadow.point(second.onFlank);
  }

  const DuctCollar& collar_;
  EdgeScene& scene_;
  Vec3 view_;
  Vec3 aside_;     // across the view and the axis, towards the first flank
  Vec3 front_;     // across the axis, towards the viewer
  Vec3 mainAxis_;  // from the first flank towards the second
  Flank first_, second_;
  bool pointsAway_;
};

}  // namespace

void DuctCollar::addEdges(EdgeScene& scene) const { DuctCollarView(*this, scene).add(); }

}  // namespace tervane

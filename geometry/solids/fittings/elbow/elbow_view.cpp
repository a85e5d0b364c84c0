/*
 * Works out how an elbow looks from the eye and draws what its views share: the centre line, the
 * end circles and their shadows. ElbowView::of picks the case, makes the normal face the viewer
 * unless the bend is side-on, and gives each end an angle round the bend, which bearingOf sorts
 * into a bearing. The start and end functions wrap their end in a SeenRim, which looks up by that
 * bearing which half of the circle is visible.
 */
#include "geometry/solids/fittings/elbow/elbow_view.h"

#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/lines.h"
#include "tervane/geometry/module.h"

namespace tervane {
namespace {

// Angles run from -pi to pi, with 0 at the right and positive ones away from the viewer. The four
// exact directions are as wide as the tolerance. The order of the tests matters, as each relies on
// smaller angles being gone: -90 degrees gives kNearest, -45 kNearRight, 100 kFarLeft.
Bearing bearingOf(double angle) {
  const double slack = tolerances().angle;
  if (angle > kPi - slack || angle < slack - kPi) return Bearing::kLeft;
  if (angle < -kHalfPi - slack) return Bearing::kNearLeft;
  if (angle < slack - kHalfPi) return Bearing::kNearest;
  if (angle < -slack) return Bearing::kNearRight;
  if (angle < slack) return Bearing::kRight;
  if (angle < kHalfPi - slack) return Bearing::kFarRight;
  return angle < kHalfPi + slack ? Bearing::kFarthest : Bearing::kFarLeft;
}

// Describes the same tube from its other end, which reverses the bend's normal. Each flag that
// belongs to an end has to move with its leg.
void exchangeEnds(Elbow& elbow) {
  std::swap(elbow.leg1, elbow.leg2);
  gm_flags_swap(&elbow.flags, GM_ELBOW_NO_START_CIRCLE, GM_ELBOW_NO_END_CIRCLE);
  gm_flags_swap(&elbow.flags, GM_ELBOW_START_JOINED, GM_ELBOW_END_JOINED);
  gm_flags_swap(&elbow.flags, GM_ELBOW_START_WITH_HIDDEN, GM_ELBOW_END_WITH_HIDDEN);
}

// Which way an end circle's opening looks.
enum class Opening { kStraightAway, kAway, kEdgeOn, kTowards, kStraightTowards };

// How an end circle shows. The visible half runs from the first rim point to the second, or `backwards`.
struct RimLook {
  Opening opening;
  bool backwards;
};

// By bearing.
constexpr RimLook kStartLooks[] = {{Opening::kStraightAway, true},     {Opening::kAway, true},
                                   {Opening::kEdgeOn, true},           {Opening::kTowards, true},
                                   {Opening::kStraightTowards, false}, {Opening::kTowards, false},
                                   {Opening::kEdgeOn, false},          {Opening::kAway, false}};
// The end's leg points onwards round the bend and the start's leg back, so at the same bearing the
// two openings look opposite ways. Rows must keep the order of Bearing, whose value is the index.
constexpr RimLook kEndLooks[] = {{Opening::kStraightTowards, true}, {Opening::kTowards, false},
                                 {Opening::kEdgeOn, false},         {Opening::kAway, false},
                                 {Opening::kStraightAway, false},   {Opening::kAway, true},
                                 {Opening::kEdgeOn, true},          {Opening::kTowards, true}};

class SeenRim {
 public:
  SeenRim(const ElbowView& view, const ElbowEnd& at, std::span<const RimLook> looks, RimPoints rim)
      : view_(view), at_(at), opening_(looks[static_cast<size_t>(at.bearing)].opening) {
    const bool backwards = looks[static_cast<size_t>(at.bearing)].backwards;
    from_ = backwards ? rim.second : rim.first;
    to_ = backwards ? rim.first : rim.second;
  }

  void addEdges(NodeWriter& edges, bool isCovered) const {
    // Such a rim is part of the outline even where a duct continues the tube.
    if (!at_.drawn && opening_ == Opening::kStraightAway) addHalves(edges, from_, to_);
    if (!at_.drawn) return;

    if (isCovered) {
      if (at_.withHidden) addCircle(edges, GM_LINETYPE_HIDDEN, at_.center, at_.leg, view_.tubeRadius);
    } else if (facesViewer() && !at_.joined) {
      addCircle(edges, view_.linetype, at_.center, at_.leg, view_.tubeRadius);
    } else if (isStraight() && view_.viewCase != ElbowView::kSide) {
      // Takes the half on the side of the bend's normal, which faces the viewer in these views.
      const Vec3 radius = view_.tubeRadius * unitCross(at_.leg, view_.bend.normal);
      addHalves(edges, at_.center - radius, at_.center + radius);
    } else if (opening_ != Opening::kStraightTowards) {
      addHalves(edges, from_, to_);
    }
  }

  void addShadow(EdgeScene& scene) const {
    if (opening_ == Opening::kEdgeOn || (at_.joined && opening_ != Opening::kStraightAway)) return;
    const double step = scene.fineness.angleStep;
    // The half added is the one that sticks out past the line between the rim points, beyond the
    // silhouettes. On an opening towards the viewer that is the far half, otherwise the near one.
    if (facesViewer()) {
      scene.shadow.arcFace(at_.center, at_.leg, to_, from_, step);
    } else {
      scene.shadow.arcFace(at_.center, at_.leg, from_, to_, step, GM_SHADOW_CLOSED);
    }
  }

 private:
  bool facesViewer() const { return opening_ == Opening::kTowards || opening_ == Opening::kStraightTowards; }
  bool isStraight() const {
    return opening_ == Opening::kStraightAway || opening_ == Opening::kStraightTowards;
  }

  void addHalves(NodeWriter& edges, Vec3 from, Vec3 to) const {
    addArc(edges, view_.linetype, {at_.center, at_.leg, from, to});
    // Edge-on, both halves fall on the same line on the screen, so a hidden half would lie over
    // the visible one.
    if (at_.withHidden && opening_ != Opening::kEdgeOn)
      addArc(edges, GM_LINETYPE_HIDDEN, {at_.center, at_.leg, to, from});
  }

  const ElbowView& view_;
  const ElbowEnd& at_;
  Opening opening_;
  Vec3 from_, to_;  // the visible half
};

}  // namespace

std::optional<ElbowView> ElbowView::of(Elbow elbow, const EdgeScene& scene) {
  const Vec3 sight = scene.eye.direction;
  // A normal 60 degrees from the sight gives a lean of -30: it points away from the viewer, so the
  // ends are exchanged and it then stands at 120 degrees. Side-on, the lean is near zero and its
  // sign means little.
  const double lean = angleBetween(unitCross(elbow.leg2, elbow.leg1), sight) - kHalfPi, tilt = std::abs(lean);
  const Case viewCase = tilt < tolerances().angle             ? kSide
                        : tilt > kHalfPi - tolerances().angle ? kPlan
                                                              : kGeneral;
  if (viewCase != kSide && lean < 0) exchangeEnds(elbow);
  const std::optional<Bend> bend = elbow.bend();
  if (!bend) return std::nullopt;

  // In plan the sight runs along the normal and their cross product vanishes, so the eye's up
  // direction takes its place.
  const Vec3 across = unitCross(sight, viewCase == kPlan ? scene.eye.up : bend->normal);
  const Vec3 outwards = unitCross(bend->normal, elbow.leg1);
  // Measured from `across`, counter-clockwise about the normal. With the start at -60 degrees and
  // a sweep of 90, the end is at 30.
  const double startAngle = std::atan2(dot(outwards, unitCross(bend->normal, across)), dot(outwards, across));
  const auto endAt = [&](Vec3 center, Vec3 leg, double angle, uint16_t undrawn, uint16_t joined,
                         uint16_t withHidden) {
    return ElbowEnd{center,
                    leg,
                    angle,
                    bearingOf(angle),
                    !hasFlag(elbow.flags, undrawn),
                    hasFlag(elbow.flags, joined),
                    scene.showsHidden() || hasFlag(elbow.flags, withHidden)};
  };
  return ElbowView{viewCase,
                   *bend,
                   elbow.diameter / 2,
                   tilt,
                   across,
                   unitCross(across, sight),
                   endAt(bend->start, elbow.leg1, startAngle, GM_ELBOW_NO_START_CIRCLE, GM_ELBOW_START_JOINED,
                         GM_ELBOW_START_WITH_HIDDEN),
                   endAt(bend->end, elbow.leg2, angleSum(startAngle, bend->sweep), GM_ELBOW_NO_END_CIRCLE,
                         GM_ELBOW_END_JOINED, GM_ELBOW_END_WITH_HIDDEN),
                   elbow.linetype,
                   hasFlag(elbow.flags, GM_ELBOW_CENTER_LINE)};
}

void ElbowView::addCenterLine(NodeWriter& edges) const {
  if (withCenterLine) addArc(edges, GM_LINETYPE_CENTER, {bend.center, bend.normal, bend.start, bend.end});
}

// The order of the points in `rim` matters: together with the table it decides which half counts
// as visible.
void ElbowView::addStartCircle(NodeWriter& edges, RimPoints rim, bool isCovered) const {
  SeenRim(*this, start, kStartLooks, rim).addEdges(edges, isCovered);
}

void ElbowView::addEndCircle(NodeWriter& edges, RimPoints rim, bool isCovered) const {
  SeenRim(*this, end, kEndLooks, rim).addEdges(edges, isCovered);
}

void ElbowView::addStartShadow(EdgeScene& scene, RimPoints rim) const {
  SeenRim(*this, start, kStartLooks, rim).addShadow(scene);
}

void ElbowView::addEndShadow(EdgeScene& scene, RimPoints rim) const {
  SeenRim(*this, end, kEndLooks, rim).addShadow(scene);
}

}  // namespace tervane

// The elbow's edge generator, and the two views in which its silhouettes are arcs.

#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/fittings/elbow/elbow_view.h"

namespace tervane {
namespace {

constexpr double kSmallestDrawnThroat = 0.5;

// gm_elbow_edgepic_plan.
void addPlanView(const ElbowView& view, EdgeScene& scene) {
  const Bend& bend = view.bend;
  // A concentric arc between the planes of the two ends. A negative radius puts its ends across
  // the centre, which the shadow below relies on.
  const auto arcOfRadius = [&](double radius) {
    return CircularArc{bend.center, bend.normal, bend.center + radius * direction(bend.center, bend.start),
                       bend.center + radius * direction(bend.center, bend.end)};
  };
  // With a bend radius of 100 and a tube radius of 75 the throat is 25. With a bend radius of 60
  // it is -15: the tube reaches past the centre and no inner arc is drawn.
  const double throat = bend.radius - view.tubeRadius;
  const CircularArc inner = arcOfRadius(throat), outer = arcOfRadius(bend.radius + view.tubeRadius);

  if (throat > kSmallestDrawnThroat) addArc(scene.edges, view.linetype, inner);
  addArc(scene.edges, view.linetype, outer);
  view.addCenterLine(scene.edges);
  if (view.start.drawn)
    addArc(scene.edges, view.linetype, {bend.start, view.start.leg, outer.start, inner.start});
  // The points come in the opposite order to those of the start, so that both half circles pass
  // over the side the normal points to, which faces the viewer.
  if (view.end.drawn) addArc(scene.edges, view.linetype, {bend.end, view.end.leg, inner.end, outer.end});
  if (!scene.shadow) return;

  // The throat may be a point, and a tighter bend is two sectors that meet at its centre.
  const std::vector<Vec3> outside = arcPoints(outer, scene.fineness.angleStep);
  const std::vector<Vec3> inside = evenArcPoints(inner, static_cast<int>(outside.size()));
  if (throat > -tolerances().point) return scene.shadow.band(inside, outside, bend.normal);
  const std::vector<Vec3> hub(outside.size(), bend.center);
  scene.shadow.band(hub, outside, bend.normal);
  scene.shadow.band(hub, inside, bend.normal);
}

// gm_elbow_edgepic_side.
void addSideView(const ElbowView& view, EdgeScene& scene) {
  const Bend& bend = view.bend;
  const ElbowEnd &start = view.start, &end = view.end;
  const Vec3 lift = view.tubeRadius * bend.normal;
  const Vec3 leftmost = bend.center - bend.radius * view.across,
             rightmost = bend.center + bend.radius * view.across;
  const auto shifted = [&](Vec3 from, Vec3 to, Vec3 by) {
    return CircularArc{bend.center + by, bend.normal, from + by, to + by};
  };
  const RimPoints startRim{start.center + lift, start.center - lift},
      endRim{end.center + lift, end.center - lift};

  // Where the tube turns round the side of its circle, it shows a half circle and may cover its far end.
  const auto isNear = [](const ElbowEnd& at) { return at.liesIn(Bearing::kNearLeft, Bearing::kNearRight); };
  const auto isFar = [](const ElbowEnd& at) { return at.liesIn(Bearing::kFarRight, Bearing::kFarLeft); };
  // Angles grow from start to end, so a tube going from the far half to the near half passes the
  // left, and one from near to far the right.
  const bool turnsLeft = isFar(start) && isNear(end), turnsRight = isNear(start) && isFar(end);
  // The near part covers the far end if it reaches at least as far back across the screen. From
  // 150 to -120 degrees the start is covered, from 120 to -150 it is not.
  const bool coversStart = turnsLeft && start.angle >= -end.angle;
  const bool coversEnd = turnsRight && end.angle < -start.angle;
  // The sign makes the half circle bulge outwards, to the left at the left turn and to the right
  // at the right one.
  const Vec3 turn = turnsLeft ? leftmost : rightmost, turnLift = turnsLeft ? -lift : lift;

  view.addStartCircle(scene.edges, startRim, coversStart);
  view.addEndCircle(scene.edges, endRim, coversEnd);
  addArc(scene.edges, view.linetype, shifted(start.center, end.center, lift));
  addArc(scene.edges, view.linetype, shifted(start.center, end.center, -lift));
  view.addCenterLine(scene.edges);
  if (turnsLeft || turnsRight)
    addArc(scene.edges, view.linetype, {turn, scene.eye.direction, turn + turnLift, turn - turnLift});
  if (!scene.shadow) return;

  view.addStartShadow(scene, startRim);
  view.addEndShadow(scene, endRim);
  // A covered far stretch adds nothing to the outline, so the band starts or stops at the turn.
  const Vec3 from = coversStart ? leftmost : start.center;
  const Vec3 to = coversEnd ? rightmost : end.center;
  const std::vector<Vec3> upper = arcPoints(shifted(from, to, lift), scene.fineness.angleStep);
  scene.shadow.band(upper, evenArcPoints(shifted(from, to, -lift), static_cast<int>(upper.size())));
  if (turnsLeft || turnsRight)
    scene.shadow.arcFace(turn, scene.eye.direction, turn + turnLift, turn - turnLift,
                         scene.fineness.angleStep);
}

}  // namespace

// Returns false, with nothing drawn, when the elbow has no bend. The view may have its ends
// exchanged, so the drawing functions must take the ends from it, not from the elbow.
bool Elbow::addEdges(EdgeScene& scene) const {
  const std::optional<ElbowView> view = ElbowView::of(*this, scene);
  if (!view) return false;
  switch (view->viewCase) {
    case ElbowView::kPlan: addPlanView(*view, scene); break;
    case ElbowView::kSide: addSideView(*view, scene); break;
    case ElbowView::kGeneral: addObliqueElbow(*view, scene); break;
  }
  return true;
}

}  // namespace tervane

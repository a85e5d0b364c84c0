/*
 * Draws a transition's edges and casts its shadow for one view. If either end is seen edge-on, a
 * shorter path draws two lines from rim to rectangle, the near parts of the ends and a
 * four-cornered shadow. Otherwise Silhouette projects the corners into the round end's plane and
 * finds the tangents from corners to circle, and TransitionView asks it which sides and arcs lie
 * on the outline. A hollow solid casts its wall triangles before the views part; a solid one casts
 * its shadow last, from the same silhouette.
 */
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/fittings/transition/transition.h"

namespace tervane {
namespace {

constexpr int kSides = Transition::kSides;
// This is 179 degrees in radians, so an angle above it is within one degree of opposite.
constexpr double kNearlyOpposite = 3.124139361069847;
constexpr double kShortestChord = 0.5;

bool isAboutRight(double angle) { return std::abs(angle - kHalfPi) < tolerances().angle; }

// The outline of the transition is the convex hull of its two ends as the eye sees them. It is found in the
// plane of the round end, where that end is a true circle about the origin, with the corners projected onto
// it.
class Silhouette {
 public:
  // A line of the outline from a corner to where it touches the circle.
  struct Tangent {
    int corner;
    double angle;
  };

  Silhouette(const Transition& solid, Vec3 view)
      : plane_(Frame::fromZx(solid.roundCenter, solid.roundAxis, defaultNormal(solid.roundAxis))),
        radius_(solid.radius) {
    // Sliding a corner along the sight line does not change where the eye sees it. With sight
    // (0.6, 0, 0.8), corner (1, 0, 2) moves back 2.5 sights and lands on (-0.5, 0, 0). The
    // division needs a view that is not square to the round axis, which add() sees to.
    const Vec3 sight = plane_.vectorToLocal(view);
    for (int i = 0; i < kSides; ++i) {
      const Vec3 corner = plane_.toLocal(solid.corner(i));
      corners_[i] = flattened(corner - sight * (corner.z / sight.z));
    }
    // This waits for a second loop because a tangent is tested against all four projected corners.
    for (int i = 0; i < kSides; ++i) addTangentsFrom(i);
    // addFarRoundEnd() takes neighbours in this list as the two ends of an arc, so the order
    // matters.
    std::sort(tangents_.begin(), tangents_.end(), [](Tangent a, Tangent b) { return a.angle < b.angle; });
  }

  /// Counter-clockwise about the round end's axis. There are none if one end covers the other.
  const std::vector<Tangent>& tangents() const { return tangents_; }
  Vec3 rimAt(double angle) const { return plane_.toWorld(radial(angle) * radius_); }

  // There are no tangents either when the rectangle covers the circle, so one corner has to tell
  // the two cases apart.
  bool circleCoversRectangle() const { return tangents_.empty() && !sticksOut(corners_[0]); }
  bool isRimOnOutline(double angle) const { return reachAlong(radial(angle)) <= radius_; }

  // A side is on the outline if the whole circle lies on its inner side. The normal is turned away
  // from the opposite corner first; a side 3 out from the centre then counts for a radius of 2,
  // but not for 4.
  bool isSideOnOutline(int side) const {
    const Vec3 start = corners_[side], along = corners_[(side + 1) % kSides] - start;
    const Vec3 normal = normalized({along.y, -along.x, 0});
    const Vec3 outward = dot(normal, start - corners_[(side + 2) % kSides]) < 0 ? -normal : normal;
    return dot(start, outward) >= radius_ - tolerances().point;
  }

 private:
  static Vec3 radial(double angle) { return {std::cos(angle), std::sin(angle), 0}; }

  bool sticksOut(Vec3 corner) const { return length(corner) > radius_ + tolerances().point; }

  double reachAlong(Vec3 unit) const {
    return std::max(
        {dot(corners_[0], unit), dot(corners_[1], unit), dot(corners_[2], unit), dot(corners_[3], unit)});
  }

  // A tangent belongs to the outline if no corner lies beyond it, and is new unless it runs along a side
  // that touches the circle, or a nearer corner lies on it.
  void addTangentsFrom(int number) {
    const Vec3 corner = corners_[number];
    if (!sticksOut(corner) || !isFinite(corner)) return;
    // The touching radius, the tangent and the line to the corner form a right triangle. With
    // radius 1 and a corner at (2, 0) the spread is acos(1/2), so the tangents touch at 60 degrees
    // either way.
    const double toCorner = std::atan2(corner.y, corner.x), spread = angleOfCosine(radius_ / length(corner));
    for (const double angle : {angleSum(toCorner, spread), angleSum(toCorner, -spread)}) {
      const Vec3 outward = radial(angle), touch = outward * radius_;
      // Where a side touches the circle between its two corners, each corner finds the other ahead
      // of it and neither adds a tangent; the side itself is drawn with the rectangle.
      const auto comesFirst = [&](Vec3 other) {
        const bool isOnTangent = std::abs(dot(other, outward) - radius_) <= tolerances().point;
        return other != corner && isOnTangent && dot(other - corner, touch - corner) > 0;
      };
      if (reachAlong(outward) <= radius_ + tolerances().point &&
          std::none_of(corners_.begin(), corners_.end(), comesFirst)) {
        tangents_.push_back({number, angle});
      }
    }
  }

  Frame plane_;
  double radius_;
  std::array<Vec3, kSides> corners_;
  std::vector<Tangent> tangents_;
};

class TransitionView {
 public:
  TransitionView(const Transition& solid, EdgeScene& scene)
      : solid_(solid),
        scene_(scene),
        view_(scene.eye.direction),
        toRound_(angleBetween(view_, solid.roundAxis)),
        toRect_(angleBetween(view_, solid.rectAxis)),
        toUp_(angleBetween(view_, solid.up)),
        toAcross_(angleBetween(view_, solid.across())) {}

  void add() {
    const bool isHollow = solid_.has(GM_TRANSITION_HOLLOW);
    if (isHollow) gm_rcreduction_side_shadows();
    // This must come before the silhouette, whose projection breaks down when the round end is
    // seen edge-on.
    if (isAboutRight(toRound_) || isAboutRight(toRect_)) return addSideOn();

    const Silhouette silhouette(solid_, view_);
    if (!solid_.has(GM_TRANSITION_NO_RECTANGLE)) gm_rcreduction_rect_end(silhouette);
    // The round end is the nearer one below a right angle; for the rectangle it is the other way
    // round, above one.
    if (!solid_.has(GM_TRANSITION_NO_CIRCLE))
      toRound_ < kHalfPi ? gm_rcreduction_round_end() : addFarRoundEnd(silhouette);
    for (const auto& [corner, angle] : silhouette.tangents())
      addLine(scene_.edges, solid_.linetype, solid_.corner(corner), silhouette.rimAt(angle));
    if (!isHollow && scene_.shadow) addBodyShadow(silhouette);
  }

 private:
  // The corners that bound a rectangle seen edge-on, and the one between them that is nearest, if any is.
  struct NearCorners {
    int first;
    std::optional<int> middle;
    int last;
  };

  // Square to one direction, a single side shows, and there is no middle corner. Otherwise two
  // sides meet at the middle: with both angles at 60 degrees the result is 0, 3, 2, the left side
  // and the bottom.
  NearCorners nearCorners() const {
    const bool leftIsNear = toAcross_ < kHalfPi, bottomIsNear = toUp_ < kHalfPi;
    if (isAboutRight(toUp_)) return leftIsNear ? NearCorners{0, {}, 3} : NearCorners{1, {}, 2};
    if (isAboutRight(toAcross_)) return bottomIsNear ? NearCorners{2, {}, 3} : NearCorners{0, {}, 1};
    if (bottomIsNear) return leftIsNear ? NearCorners{0, 3, 2} : NearCorners{1, 2, 3};
    return leftIsNear ? NearCorners{1, 0, 3} : NearCorners{0, 1, 2};
  }

  void addSide(int from, int to, Linetype linetype) {
    addLine(scene_.edges, linetype, solid_.corner(from), solid_.corner(to));
  }

  void addRim(Linetype linetype) {
    addCircle(scene_.edges, linetype, solid_.roundCenter, solid_.roundAxis, solid_.radius);
  }

  void addFrontHalfOfRim() {
    // The ends of the diameter square to the view. The cross product vanishes when looking along
    // the axis, so callers must not come here then.
    const Vec3 side = unitCross(solid_.roundAxis, view_) * solid_.radius;
    addArc(scene_.edges, solid_.linetype,
           {solid_.roundCenter, solid_.roundAxis, solid_.roundCenter + side, solid_.roundCenter - side});
  }

  void addSideOn() {
    const auto [first, middle, last] = nearCorners();
    Vec3 side = unitCross(view_, solid_.roundAxis) * solid_.radius;
    // Puts the first rim point on the same side as the first corner; otherwise the two lines would
    // cross and the shadow would be twisted.
    if (dot(side, solid_.corner(first) - solid_.rectCenter) < 0) side = -side;
    const Vec3 rimFirst = solid_.roundCenter + side, rimLast = solid_.roundCenter - side;

    addLine(scene_.edges, solid_.linetype, rimFirst, solid_.corner(first));
    addLine(scene_.edges, solid_.linetype, rimLast, solid_.corner(last));
    if (!solid_.has(GM_TRANSITION_NO_CIRCLE)) addFrontHalfOfRim();
    if (!solid_.has(GM_TRANSITION_NO_RECTANGLE)) {
      if (middle) addSide(first, *middle, solid_.linetype);
      addSide(middle.value_or(first), last, solid_.linetype);
    }
    if (solid_.has(GM_TRANSITION_HOLLOW)) return;
    scene_.shadow.header(solid_.roundCenter, -view_);
    scene_.shadow.points({solid_.corner(first), rimFirst, rimLast, solid_.corner(last)});
  }

  void gm_rcreduction_rect_end(const Silhouette& silhouette) {
    // The rectangle is the far end here, so a side that is not on the outline lies behind the body
    // and is drawn, if at all, as hidden.
    if (toRect_ <= kHalfPi) {
      for (int side = 0; side < kSides; ++side) {
        const bool isSeen = silhouette.isSideOnOutline(side);
        if (isSeen || scene_.showsHidden())
          addSide(side, side + 1, isSeen ? solid_.linetype : Linetype{GM_LINETYPE_HIDDEN});
      }
    } else if (toRect_ > kNearlyOpposite || !solid_.has(GM_TRANSITION_RECT_JOINED)) {
      addRectangle(scene_.edges, solid_.linetype, solid_.corner(0), solid_.corner(1), solid_.corner(2),
                   solid_.corner(3));
    } else {
      // The duct that continues from here covers all but the sides that face the viewer.
      const double alongAcross = dot(view_, solid_.across()), alongUp = dot(view_, solid_.up);
      if (alongAcross > 0) addSide(0, 3, solid_.linetype);
      if (alongAcross < 0) addSide(1, 2, solid_.linetype);
      if (alongUp < 0) addSide(1, 0, solid_.linetype);
      if (alongUp > 0) addSide(2, 3, solid_.linetype);
    }
  }

  void gm_rcreduction_round_end() {
    solid_.has(GM_TRANSITION_ROUND_JOINED) && toRound_ >= kHalfDegree ? addFrontHalfOfRim()
                                                                      : addRim(solid_.linetype);
  }

  void addFarRoundEnd(const Silhouette& silhouette) {
    const std::vector<Silhouette::Tangent>& tangents = silhouette.tangents();
    if (silhouette.circleCoversRectangle()) return addRim(solid_.linetype);
    if (tangents.empty() && scene_.showsHidden()) return addRim(GM_LINETYPE_HIDDEN);
    for (size_t i = 0; i < tangents.size(); ++i) {
      // The last arc runs on past a full turn to the first tangent: tangents at 60 and 300 degrees
      // give 60 to 300 and 300 to 420.
      const double from = tangents[i].angle,
                   to = i + 1 < tangents.size() ? tangents[i + 1].angle : tangents[0].angle + kTwoPi;
      const Vec3 start = silhouette.rimAt(from), end = silhouette.rimAt(to);
      // No outline tangent touches inside the arc, so its middle speaks for all of it. If one
      // corner sticks out at 0 degrees, the arc round 180 is seen and the one round 360 is not.
      const bool isSeen = silhouette.isRimOnOutline((from + to) / 2);
      // The half-turn test keeps long arcs whose ends nearly meet: 350 degrees on a radius of 2
      // has a chord of only 0.35.
      const bool isSpeck = to - from < kPi && length(cross(end - start, view_)) < kShortestChord;
      if (isSpeck || !(isSeen || scene_.showsHidden())) continue;
      // Axis and ends are both reversed, which leaves the arc the same.
      addArc(scene_.edges, isSeen ? solid_.linetype : Linetype{GM_LINETYPE_HIDDEN},
             {solid_.roundCenter, -solid_.roundAxis, end, start});
    }
  }

  void gm_rcreduction_side_shadows() {
    const auto addTriangle = [&](Vec3 a, Vec3 b, Vec3 c) { scene_.shadow.face(a, b, c); };
    // With 32 segments this casts 36 faces: 4 flat triangles and 4 fans of 8.
    if (scene_.shadow) solid_.forEachTriangle(scene_.fineness.segments, addTriangle, addTriangle);
  }

  // Where one end covers the other it is the whole shadow; otherwise the wall and the nearer end are.
  void addBodyShadow(const Silhouette& silhouette) {
    const bool hasWall = !silhouette.tangents().empty();
    if (hasWall) gm_rcreduction_side_shadows();
    // An end that stands for the whole shadow is marked closed if it is the far one, since the
    // body then lies in front of it.
    const auto closedIf = [&](bool isFarEnd) -> uint16_t {
      return !hasWall && isFarEnd ? GM_SHADOW_CLOSED : 0;
    };
    if (hasWall ? toRound_ < kHalfPi : silhouette.circleCoversRectangle()) {
      scene_.shadow.disc(solid_.roundCenter, solid_.roundAxis, solid_.radius, scene_.fineness.segments,
                         closedIf(toRound_ > kHalfPi));
    } else {
      const Vec3 corners[] = {solid_.corner(0), solid_.corner(1), solid_.corner(2), solid_.corner(3)};
      scene_.shadow.polygon(corners, solid_.rectAxis, closedIf(toRect_ < kHalfPi));
    }
  }

  const Transition& solid_;
  EdgeScene& scene_;
  Vec3 view_;
  // The view direction's angles with the two axes and the rectangle's two directions.
  double toRound_, toRect_, toUp_, toAcross_;
};

}  // namespace

void Transition::addEdges(EdgeScene& scene) const { TransitionView(*this, scene).add(); }

}  // namespace tervane

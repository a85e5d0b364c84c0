#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/bodies/ball_segment.h"
#include "tervane/geometry/solids/ball_segment.h"

namespace tervane {
namespace {

// Where a latitude meets the sphere's outline. From `from` to `to` the latitude runs round the front, and the
// outline over the top.
struct Chord {
  Vec3 from, to;
};

class BallSegmentView {
 public:
  BallSegmentView(const BallSegment& segment, EdgeScene& scene)
      : segment_(segment),
        scene_(scene),
        view_(scene.eye.direction),
        aside_(unitCross(view_, segment.axis)),
        seesDome_(angleBetweenUnits(view_, segment.axis) >= kHalfPi),
        isHollow_(hasFlag(segment.flags, GM_BALLSEGMENT_HOLLOW)) {}

  void add() {
    if (isHollow_) segment_.addFacetedShadow(segments(), scene_.shadow);
    if (areParallel(view_, segment_.axis, tolerances().angle)) {
      addAlongAxis();
    } else if (arePerpendicular(view_, segment_.axis, tolerances().angle)) {
      addSideView();
    } else if (const std::optional<Chord> base = outlineChord(segment_.base)) {
      addWithOutline(*base);
    } else {
      addWithoutOutline();
    }
  }

 private:
  int segments() const { return scene_.fineness.segments; }
  bool wantsBodyShadow() const { return scene_.shadow && !isHollow_; }

  // More than a hemisphere, so that the sphere is wider than the base.
  bool bulges() const {
    return heightAbovePlane(segment_.sphereCenter, segment_.base.center, segment_.axis) > tolerances().point;
  }

  CircularArc outlineArc(Vec3 from, Vec3 to) const { return {segment_.sphereCenter, view_, from, to}; }
  CircularArc frontArc(const Latitude& ring, Chord chord) const {
    return {ring.center, segment_.axis, chord.from, chord.to};
  }

  Chord diameter(const Latitude& ring) const {
    return {ring.center - ring.radius * aside_, ring.center + ring.radius * aside_};
  }

  std::optional<Chord> outlineChord(const Latitude& ring) const {
    const Vec3 up = unitCross(aside_, view_);
    const double height = heightAbovePlane(ring.center, segment_.sphereCenter, segment_.axis);
    const Vec3 middle = segment_.sphereCenter + up * (height / dot(up, segment_.axis));
    const double halfSquared = ring.radius * ring.radius - lengthSquared(middle - ring.center);
    if (!(4 * halfSquared >= tolerances().pointSquared)) return std::nullopt;
    return diameter({middle, std::sqrt(halfSquared)});
  }

  std::optional<Chord> cutChord() const { return segment_.cut ? outlineChord(*segment_.cut) : std::nullopt; }

  void draw(Linetype linetype, const CircularArc& arc) {
    if (linetype != GM_LINETYPE_UNDRAWN) addArc(scene_.edges, linetype, arc);
  }
  void drawCircle(Linetype linetype, const Latitude& ring, Vec3 normal) {
    if (linetype != GM_LINETYPE_UNDRAWN) addCircle(scene_.edges, linetype, ring.center, normal, ring.radius);
  }
  void drawBase() { drawCircle(segment_.baseLinetype, segment_.base, segment_.axis); }
  void drawCut() {
    if (segment_.cut) drawCircle(segment_.cutLinetype, *segment_.cut, segment_.axis);
  }

  void drawOutline(Chord base, std::optional<Chord> cut) {
    draw(segment_.outlineLinetype, outlineArc(base.from, cut ? cut->from : base.to));
    if (cut) draw(segment_.outlineLinetype, outlineArc(cut->to, base.to));
  }

  // In an oblique view the cut shows whole from above, and from below only where it is part of the outline.
  void drawVisibleCut(std::optional<Chord> chord) {
    if (seesDome_) {
      drawCut();
    } else if (chord) {
      draw(segment_.cutLinetype, frontArc(*segment_.cut, *chord));
    }
  }

  // What faces the viewer hides the body: the dome from above, behind which the base shows only through the
  // hole of a cut; the base from below, with the dome where it reaches beyond the base. Records through the
  // sphere's centre would leave all that lies within the body in front of them to be seen.
  void addBodyShadow(bool domeBesideBase) {
    if (!wantsBodyShadow()) return;
    const bool withDome = seesDome_ || domeBesideBase;
    if (withDome) segment_.addFacetedShadow(segments(), scene_.shadow);
    // Beside the dome the base shares its corners, so that no sight line slips between the two.
    if (!seesDome_ || segment_.cut) {
      scene_.shadow.disc(segment_.base.center, segment_.axis, segment_.base.radius, segments(),
                         seesDome_ ? GM_SHADOW_CLOSED : 0,
                         withDome ? std::optional(segment_.ringDirection()) : std::nullopt);
    }
  }

  void addAlongAxis() {
    if (bulges()) return addBulge(std::nullopt);
    drawBase();
    if (seesDome_ || isHollow_) drawCut();
    addBodyShadow(false);
  }

  void addSideView() {
    const Chord base = diameter(segment_.base);
    const std::optional<Chord> cut = segment_.cut ? std::optional(diameter(*segment_.cut)) : std::nullopt;
    draw(segment_.baseLinetype, frontArc(segment_.base, base));
    if (cut) draw(segment_.cutLinetype, frontArc(*segment_.cut, *cut));
    drawOutline(base, cut);
    // The base is seen edge-on.
    if (wantsBodyShadow()) segment_.addFacetedShadow(segments(), scene_.shadow);
  }

  void addWithOutline(Chord base) {
    if (seesDome_) {
      draw(segment_.baseLinetype, frontArc(segment_.base, base));
    } else {
      drawBase();
    }
    const std::optional<Chord> cut = cutChord();
    drawOutline(base, cut);
    drawVisibleCut(cut);

    // One sees through the hole of a cut.
    if (segment_.cut && wantsBodyShadow()) return segment_.addFacetedShadow(segments(), scene_.shadow);
    addBodyShadow(true);
  }

  void addWithoutOutline() {
    if (bulges()) return addBulge(cutChord());
    drawBase();
    drawVisibleCut(std::nullopt);
    addBodyShadow(false);
  }

  // The base lies wholly within the sphere's outline, in front of the sphere or behind it.
  void addBulge(std::optional<Chord> cut) {
    if (!seesDome_) drawBase();
    if (cut) {
      draw(segment_.outlineLinetype, outlineArc(cut->to, cut->from));
    } else {
      drawCircle(segment_.outlineLinetype, {segment_.sphereCenter, segment_.sphereRadius}, view_);
    }
    drawVisibleCut(cut);

    if (cut && wantsBodyShadow()) return segment_.addFacetedShadow(segments(), scene_.shadow);
    addBodyShadow(true);
  }

  const BallSegment& segment_;
  EdgeScene& scene_;
  Vec3 view_;
  Vec3 aside_;  // across the view and the axis
  bool seesDome_, isHollow_;
};

}  // namespace

bool BallSegment::addEdges(EdgeScene& scene) const {
  if (!(base.radius > tolerances().point)) return false;
  BallSegmentView(*this, scene).add();
  return true;
}

}  // namespace tervane

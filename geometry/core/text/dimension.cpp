/*
 * Works out where the text, arrows and line pieces of a dimension go, without drawing them.
 * Unsuitable lengths and normals are refused first. The placer then settles the reading direction,
 * tries to fit everything between the two points, and otherwise moves the text beyond one of them.
 * Both placements fill the same layout, so the attempt inside must fail before it changes
 * anything.
 */
#include "geometry/core/text/dimension.h"

#include "foundation/numeric.h"
#include "geometry/core/text/text_nodes.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane {
namespace {

constexpr double kShortestArrow = 1e-7;
constexpr double kLeastAngleToNormal = 0.08726646259971639;  // 5 degrees

// Proportions of the text's height.
constexpr double kLiftDivisor = 10, kInsideGapDivisor = 6, kOutsideGapDivisor = 8;
// Proportions of the arrow's length.
constexpr double kBarbDivisor = 4, kShaftDivisor = 3, kTailDivisor = 2;
constexpr double kSpanForInnerArrow = 1.4;

// Good for one place() call, since pieces are appended to the layout and never cleared. No path
// adds more than the three that the array holds.
class DimensionPlacer {
 public:
  // `side_` is computed from `span_` and so depends on the order in which the members are
  // declared.
  DimensionPlacer(Vec3 p1, Vec3 p2, Vec3 normal, DimensionSizes sizes, uint16_t flags, const Frame& view)
      : p1_(p1),
        p2_(p2),
        span_(heading(p1, p2)),
        side_(unitCross(span_.unit, normal)),
        flags_(flags),
        layout_{normal, sizes} {
    const Vec3 natural = isAcross() ? side_ : span_.unit;
    isTurned_ = readsUpsideDown(view.vectorToLocal(natural));
    layout_.textDirection = isTurned_ ? -natural : natural;
    // Lifts the text off the line towards its own upper side, which changes over when the text is
    // turned. With the span along +X and the normal along +Z, `side_` is -Y, so an unturned text
    // of height 2.5 rises by 0.25 in +Y.
    lift_ = side_ * ((isTurned_ ? sizes.height : -sizes.height) / kLiftDivisor);
  }

  DimensionLayout place() {
    const bool mustBeOutside = hasFlag(flags_, GM_DIMTEXT_OUTSIDE | GM_DIMTEXT_OUTSIDE_BEFORE);
    if (mustBeOutside || !placeInside()) {
      placeOutside(hasFlag(flags_, GM_DIMTEXT_OUTSIDE_BEFORE | GM_DIMTEXT_BEFORE_IF_OUTSIDE));
    }
    return layout_;
  }

 private:
  bool isAcross() const { return hasFlag(flags_, GM_DIMTEXT_ACROSS); }
  bool isBeside() const { return hasFlag(flags_, GM_DIMTEXT_BESIDE | GM_DIMTEXT_ACROSS); }

  void addPiece(Vec3 start, Vec3 end) { layout_.pieces[layout_.pieceCount++] = {start, end}; }

  // Gives the middle of the arrow's back, which lies towards `back`.
  Vec3 setArrow(DimensionLayout::Arrow& arrow, Vec3 tip, Vec3 back) const {
    // An arrow of length 4 has its barbs 1 to either side of this point.
    const Vec3 base = tip + back * layout_.sizes.arrowLength;
    const Vec3 barb = side_ * (layout_.sizes.arrowLength / kBarbDivisor);
    arrow = {tip, base + barb, base - barb};
    return base;
  }

  bool placeInside() {
    DimensionSizes& sizes = layout_.sizes;
    const double textExtent = isAcross() ? sizes.height : sizes.width;
    const double gap = sizes.height / kInsideGapDivisor;
    // Room for each arrow, a shaft of a third of its length and a gap, plus the text. With height
    // 3, width 10 and arrows of 3, this is 2 * (1 + 3 + 0.5) + 10 = 19.
    const double needed = 2 * (sizes.arrowLength / kShaftDivisor + sizes.arrowLength + gap) + textExtent;
    double halfBreak = textExtent / 2 + gap;
    if (needed > span_.distance) {
      // Shrinks to no less than half size. If 19 is needed, a span of 12 scales everything by
      // 12/19, but one of 9 is refused with the sizes unchanged, so the placement outside uses
      // them in full.
      if (!hasFlag(flags_, GM_DIMTEXT_SHRINK) || span_.distance < needed / 2) return false;
      for (double* size : {&sizes.height, &sizes.width, &sizes.arrowLength, &halfBreak})
        *size *= span_.distance / needed;
    }

    const Vec3 middle = midpoint(p1_, p2_);
    const Vec3 base1 = setArrow(layout_.arrow1, p1_, span_.unit);
    const Vec3 base2 = setArrow(layout_.arrow2, p2_, -span_.unit);
    if (isBeside()) {
      layout_.textPoint = middle;
      layout_.align = GM_ALIGN_CENTER | GM_ALIGN_MIDDLE;
      // The line is broken around the text, by half its extent and a gap on either side of the
      // middle.
      addPiece(base1, middle - span_.unit * halfBreak);
      addPiece(base2, middle + span_.unit * halfBreak);
    } else {
      layout_.textPoint = middle + lift_;
      layout_.align = GM_ALIGN_CENTER;
      addPiece(base1, base2);
    }
    return true;
  }

  // The edge of the text that faces the dimension is anchored.
  uint16_t outsideAlignment(bool before) const {
    // True if the text's end, not its start, faces the dimension: ahead of the first point when it
    // reads along the span, or behind the second when it is turned.
    const bool extendsBackwards = before != isTurned_;
    if (isAcross()) return GM_ALIGN_CENTER | (extendsBackwards ? GM_ALIGN_TOP : GM_ALIGN_BOTTOM);
    return (isBeside() ? GM_ALIGN_MIDDLE : 0) | (extendsBackwards ? GM_ALIGN_RIGHT : 0);
  }

  void placeOutside(bool before) {
    const DimensionSizes& sizes = layout_.sizes;
    // Points away from the dimension at the text's end, but into it at the other end.
    const Vec3 outwards = before ? -span_.unit : span_.unit;
    const Vec3 textEnd = before ? p1_ : p2_, otherEnd = before ? p2_ : p1_;
    DimensionLayout::Arrow& otherArrow = before ? layout_.arrow2 : layout_.arrow1;
    const Vec3 tail = outwards * (sizes.arrowLength / kTailDivisor);
    const double gap = sizes.height / kOutsideGapDivisor;

    layout_.align = outsideAlignment(before);
    const Vec3 base = setArrow(before ? layout_.arrow1 : layout_.arrow2, textEnd, outwards);
    if (isBeside()) {
      addPiece(base, base + tail);
      layout_.textPoint = base + tail + outwards * gap;
    } else {
      // The line continues beneath the whole text, which stands on it.
      addPiece(base, base + outwards * (gap + sizes.width));
      layout_.textPoint = base + outwards * gap + lift_;
      // The other arrow fits between the points. Its back lies inwards and one piece joins it to
      // the text's end. With arrows of 3, the span must exceed 4.2.
      if (span_.distance > kSpanForInnerArrow * sizes.arrowLength) {
        addPiece(textEnd, setArrow(otherArrow, otherEnd, outwards));
        return;
      }
    }
    const Vec3 otherBase = setArrow(otherArrow, otherEnd, -outwards);
    addPiece(otherBase, otherBase - tail);
    // With both arrows outside, nothing yet covers the stretch between the points. For a text
    // beside the line it stays open.
    if (!isBeside()) addPiece(p1_, p2_);
  }

  Vec3 p1_, p2_;
  Heading span_;
  Vec3 side_;
  uint16_t flags_;
  DimensionLayout layout_;
  bool isTurned_;  // by half a turn, to be readable
  Vec3 lift_;      // of a text that stands on the line
};

}  // namespace

std::optional<DimensionLayout> layOutDimension(Vec3 p1, Vec3 p2, Vec3 normal, DimensionSizes sizes,
                                               uint16_t flags, double leastLength, const Frame& view) {
  const Heading span = heading(p1, p2);
  const double tilt = angleBetween(span.unit, normalized(normal));
  const bool isLongEnough =
      span.distance >= leastLength && sizes.arrowLength >= std::max(leastLength, kShortestArrow);
  // The placer takes the cross product of span and normal, which has no usable direction when the
  // two are nearly parallel.
  const bool liesAcrossNormal = tilt >= kLeastAngleToNormal && tilt <= kPi - kLeastAngleToNormal;
  if (!isLongEnough || !liesAcrossNormal) return std::nullopt;
  return DimensionPlacer(p1, p2, normalized(normal), sizes, flags, view).place();
}

}  // namespace tervane

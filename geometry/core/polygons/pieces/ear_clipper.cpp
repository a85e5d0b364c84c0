/*
 * Cuts an outline into triangles by taking one ear after another from a ring of corners linked by
 * index. EarClipper rates the angle of the ear at each corner, Ear decides whether the rest of the
 * outline is in its way, and clip() unlinks the tip and measures its two neighbors again. The ring
 * shrinks until three corners are left, which form the last triangle. All corners are linked
 * before the first is measured, since measuring reads both neighbors, and run() uses the object
 * up.
 */
#include "geometry/core/polygons/pieces/ear_clipper.h"

#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"

namespace tervane {
namespace {

/// The angle at an ear's first corner must lie between a limit and half a turn less that limit.
struct AngleLimit {
  // The radians serve kMayTouch and the sine kKeepClear, so both must describe the same angle.
  double radians, sine;
};

// 30, 15, 5, 1, 0.1, 0.01 and 0.001 degrees.
constexpr AngleLimit kAngleLimits[] = {
    {0.5235987755982984, 0.5},
    {0.2617993877991492, 0.25881904510252074},
    {0.0872664625997164, 0.08715574274765818},
    {0.01745329251994328, 0.017452406437283512},
    {1.745329251994328e-3, 1.7453283658983088e-3},
    {1.745329251994328e-4, 1.7453292431333682e-4},
    {1.745329251994328e-5, 1.7453292519057202e-5},
};

/// A triangle of three consecutive corners. Its third side is the cut.
class Ear {
 public:
  // The corners come as first, tip, last. A positive margin makes contains() stricter and
  // touches() more generous; at zero the two are alike.
  Ear(const Triangle& corners, double inward, EarRules rules, double margin)
      : corners_(corners), rules_(rules), margin_(margin), box_(BoxXy::around(corners).widened(margin)) {
    for (size_t side = 0; side < kSides; ++side) {
      const Vec3 way = flattened(endOf(side) - corners[side]);
      // The factor turns the sides of a clockwise ear round, so that depthBehind() is positive on
      // the inside for either winding.
      inwardUnits_[side] = way * (inward / length(way));
    }
  }

  bool contains(Vec3 p) const { return reaches(p, margin_); }

  /// By the corners before and after the ear.
  bool isBlockedByNeighbors(Vec3 before, Vec3 after) const {
    // An edge that leaves the ear along the cut blocks it even if it ends farther on: with first
    // (0, 0) and last (4, 0), a corner before at (6, 0) does not touch the ear, yet its edge
    // covers the whole cut.
    const Vec3 first = corners_.front(), last = corners_.back();
    return touches(before) || touches(after) ||
           (isOnLine(kCut, before) && dotXy(before - first, last - first) > 0) ||
           (isOnLine(kCut, after) && dotXy(after - last, first - last) > 0);
  }

  /// By an edge that is not connected to the ear.
  bool isBlockedBy(Vec3 from, Vec3 to) const {
    if (!box_.meets(BoxXy::around(from, to))) return false;
    if (rules_ == EarRules::kKeepClear) return touches(from) || touches(to) || crossesCut(from, to);
    if (contains(from) || contains(to)) return true;
    for (size_t side = 0; side < kCut; ++side)
      if (isOnLine(side, from) && isOnLine(side, to)) return false;

    const unsigned underStart = sidesUnder(from), underEnd = sidesUnder(to);
    // Both ends lie on the ear's border. Ends on sides 0 and 1 give 1 & 2 = 0, an edge right
    // through the ear; two ends on the cut share just the cut bit and block it as well.
    if (underStart != 0 && underEnd != 0) return (underStart & underEnd & ~kCutBit) == 0;
    const unsigned underEither = underStart | underEnd;
    // Here at most one end is on the border. Within the cut it gives 4 and blocks; at the ear's
    // first corner it gives 1 | 4 = 5 and does not.
    if ((underEither & kCutBit) != 0) return underEither == kCutBit;
    if (isOnSegmentXy(corners_.front(), from, to) || isOnSegmentXy(corners_.back(), from, to))
      return underEither != 0;
    return crossesCut(from, to);
  }

 private:
  static constexpr size_t kSides = 3, kCut = 2;
  static constexpr unsigned kCutBit = 1u << kCut;

  Vec3 endOf(size_t side) const { return corners_[nextCorner(side, kSides)]; }
  double depthBehind(size_t side, Vec3 p) const { return crossXy(inwardUnits_[side], p - corners_[side]); }
  bool isOnLine(size_t side, Vec3 p) const { return std::abs(depthBehind(side, p)) <= margin_; }
  bool touches(Vec3 p) const { return reaches(p, -margin_); }
  bool crossesCut(Vec3 from, Vec3 to) const {
    return crossProperlyXy(from, to, corners_.front(), corners_.back());
  }

  bool reaches(Vec3 p, double depth) const {
    return box_.meets(BoxXy::around(p, p)) && depthBehind(0, p) >= depth && depthBehind(1, p) >= depth &&
           depthBehind(kCut, p) >= depth;
  }

  unsigned sidesUnder(Vec3 p) const {
    unsigned sides = 0;
    for (size_t side = 0; side < kSides; ++side)
      if (isOnLine(side, p) && isOnSegmentXy(p, corners_[side], endOf(side))) sides |= 1u << side;
    return sides;
  }

  Triangle corners_;
  EarRules rules_;
  double margin_;
  BoxXy box_;
  std::array<Vec3, kSides> inwardUnits_;
};

class EarClipper {
 public:
  EarClipper(std::span<const Vec3> outline, Turning turning, EarRules rules)
      : inward_(turning == Turning::kCounterClockwise ? 1 : -1), rules_(rules), count_(outline.size()) {
    corners_.reserve(count_);
    for (size_t i = 0; i < count_; ++i)
      corners_.push_back({outline[i], previousCorner(i, count_), nextCorner(i, count_)});
    for (size_t i = 0; i < count_; ++i) measure(i);
    result_.triangles.reserve(count_);
  }

  Triangulation run() && {
    const bool cutsAny = count_ > kFewestCorners;
    while (count_ > kFewestCorners && result_.status == kSuccess) result_.status = clipOne();
    if (result_.status != kSuccess) return std::move(result_);

    // Only an outline that crosses itself leaves a rest that is wound the other way.
    const Triangle rest = earAt(corners_[first_].next);
    if (cutsAny && isWoundBackwards(rest)) {
      result_.status = GM_POLYGON_CROSSES_ITSELF;
    } else {
      result_.triangles.push_back(rest);
    }
    return std::move(result_);
  }

 private:
  static constexpr size_t kNoCorner = SIZE_MAX;

  struct Corner {
    Vec3 point;
    size_t previous, next;
    bool clipped = false;

    // Of the ear that has its tip here.
    bool pinched = false;
    double openness = 0;
    size_t lastBlocker = kNoCorner;  ///< the start of an edge, which will probably block it again
  };

  Triangle earAt(size_t tip) const {
    return {corners_[corners_[tip].previous].point, corners_[tip].point, corners_[corners_[tip].next].point};
  }

  // The ears of regular polygons lie exactly on the limits, so the two ways of measuring, equal but for
  // rounding, give different triangles.
  void measure(size_t tip) {
    const auto [first, middle, last] = earAt(tip);
    const Vec3 side = headingXy(first, middle).unit, cut = headingXy(first, last).unit;
    corners_[tip].pinched = coincideXy(first, middle) || coincideXy(middle, last) || coincideXy(first, last);
    // With kMayTouch this is minus the distance from a right angle: 20 degrees give -70, which
    // fails the 30 degree limit of -60 but passes the 15 degree limit of -75. With kKeepClear it
    // is a signed sine, 0.342 for the same angle and negative at a reflex corner.
    corners_[tip].openness = rules_ == EarRules::kKeepClear
                                 ? inward_ * crossXy(side, cut)
                                 : -angleBetween(unitCross(kAxisZ * inward_, side), cut);
  }

  double leastOpenness(const AngleLimit& limit) const {
    return rules_ == EarRules::kKeepClear ? limit.sine : limit.radians - kHalfPi;
  }

  int clipOne() {
    for (const AngleLimit& limit : kAngleLimits) {
      const double least = leastOpenness(limit);
      size_t tip = corners_[first_].previous;
      for (size_t tried = 0; tried < count_; ++tried, tip = corners_[tip].next) {
        if (corners_[tip].pinched && rules_ == EarRules::kMayTouch) return GM_POLYGON_CROSSES_ITSELF;
        if (corners_[tip].openness < least || isBlocked(tip, tolerances().point)) continue;
        clip(tip);
        return kSuccess;
      }
    }
    return rules_ == EarRules::kKeepClear ? clipSliver() : GM_POLYGON_UNUSABLE;
  }

  // Taken without any tolerance, a simple outline always has an ear.
  int clipSliver() {
    for (size_t tried = 0, tip = first_; tried < count_; ++tried, tip = corners_[tip].next) {
      const auto [first, middle, last] = earAt(tip);
      // Any positive area will do here, but with margin 0 a corner exactly on the ear's border
      // still blocks it.
      if (inward_ * crossXy(middle - first, last - first) <= 0 || isBlocked(tip, 0)) continue;
      clip(tip);
      return kSuccess;
    }
    return GM_POLYGON_UNUSABLE;
  }

  bool isBlocked(size_t tip, double margin) {
    Corner& corner = corners_[tip];
    const size_t before = corners_[corner.previous].previous, after = corners_[corner.next].next;
    const Ear ear(earAt(tip), inward_, rules_, margin);
    if (ear.isBlockedByNeighbors(corners_[before].point, corners_[after].point)) return true;

    const auto blocks = [&](size_t start) {
      return ear.isBlockedBy(corners_[start].point, corners_[corners_[start].next].point);
    };
    const size_t suspect = corner.lastBlocker;
    // The remembered edge can save the whole loop, but cuts may have removed its start or brought
    // it next to the ear, and an edge that shares a corner with the ear must not go through this
    // test.
    const bool stillApart = suspect != kNoCorner && !corners_[suspect].clipped && suspect != before &&
                            suspect != corner.previous && suspect != corner.next;
    if (stillApart && blocks(suspect)) return true;
    for (size_t start = after; start != before; start = corners_[start].next) {
      if (!blocks(start)) continue;
      corner.lastBlocker = start;
      return true;
    }
    // Clipped tips are no longer in the ring, so one that lies inside this ear, as can happen when
    // the outline crosses itself, has to be looked for in the earlier triangles.
    return std::any_of(result_.triangles.begin(), result_.triangles.end(),
                       [&](const Triangle& earlier) { return ear.contains(earlier[1]); });
  }

  void clip(size_t tip) {
    // The triangle must be read before the links change.
    result_.triangles.push_back(earAt(tip));
    Corner& corner = corners_[tip];
    corner.clipped = true;
    corners_[corner.previous].next = corner.next;
    corners_[corner.next].previous = corner.previous;
    if (tip == first_) first_ = corner.next;
    --count_;
    measure(corner.previous);
    measure(corner.next);
  }

  bool isWoundBackwards(const Triangle& triangle) const {
    const auto& [a, b, c] = triangle;
    // The cross product is the longest side times the height over it, so the height must exceed
    // the tolerance: with a side of 10 and a tolerance of 0.001, the product must be below -0.01.
    const double longest = std::max({distanceXy(a, b), distanceXy(b, c), distanceXy(c, a)});
    return inward_ * crossXy(b - a, c - a) < -tolerances().point * longest;
  }

  double inward_;  ///< 1 if the inside is on the left, else -1
  EarRules rules_;
  size_t count_;
  size_t first_ = 0;
  std::vector<Corner> corners_;
  Triangulation result_;
};

}  // namespace

Triangulation clipEars(std::span<const Vec3> outline, Turning turning, EarRules rules) {
  return EarClipper(outline, turning, rules).run();
}

}  // namespace tervane

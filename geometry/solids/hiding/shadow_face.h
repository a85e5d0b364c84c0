#pragma once

// One prepared shadow record, and what it covers. Everything is in view coordinates: the viewer looks down
// the z axis.

#include <concepts>
#include <type_traits>
#include <vector>

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/core/polygons/box_tree.h"
#include "geometry/solids/hiding/hide_rules.h"
#include "geometry/solids/hiding/outline_location.h"
#include "tervane/geometry/shadows.h"

namespace tervane {

/// A point of an edge, with the line type of the piece that starts there.
struct EdgeKnot {
  Vec3 point;
  Linetype linetype;
  /// A piece right behind the border of a face: the side of the edge, in plan, on which that face lies (1 to
  /// its left, -1 to its right), else 0. Such a piece is not drawn, unless a face on its other side hides it.
  int8_t behindBorder = 0;
};

/// Whether a drawn edge of the picture lies over the segment from the first point to the second, nearer the
/// viewer. Refers to a test that must outlive it, and costs neither an allocation nor a copy of the test; one
/// made of a temporary would outlive it at once, so none can be.
class DrawnOverTest {
 public:
  template <class Test>
  requires(!std::same_as<std::remove_cvref_t<Test>, DrawnOverTest>) DrawnOverTest(const Test& test)
      : test_(&test), call_([](const void* of, Vec3 from, Vec3 to) {
          return static_cast<bool>((*static_cast<const Test*>(of))(from, to));
        }) {}
  template <class Test>
  requires(!std::is_lvalue_reference_v<Test> && !std::same_as<std::remove_cvref_t<Test>, DrawnOverTest>)
      DrawnOverTest(Test&&)
  = delete;

  bool operator()(Vec3 from, Vec3 to) const { return call_(test_, from, to); }

 private:
  const void* test_;
  bool (*call_)(const void*, Vec3, Vec3);
};

class ShadowFace {
 public:
  enum CircleVerdict { kJudgeByPieces, kCircleVisible, kCircleHidden, kCircleRemoved };

  /// The header, the normal and the two box nodes.
  static constexpr size_t kHeadLength = 4;

  /// `record` has a head and at least three outline points, and must outlive the face.
  explicit ShadowFace(Nodes record) : record_(record) {}

  /// The same face, whose points `locator` places from now on, reset to its outline. The locator must outlive
  /// the copy, and serve no other face meanwhile.
  ShadowFace locatedBy(OutlineLocator& locator) const {
    ShadowFace face(record_);
    locator.reset(outline());
    face.locator_ = &locator;
    return face;
  }

  BoxXy box() const { return {record_[2].x, record_[2].y, record_[3].x, record_[3].y}; }
  double nearestDepth() const { return record_[3].z; }

  /// Cuts the segment from `start` to `end` where it passes behind the face. If any of it does, appends the
  /// knots of its pieces, from `start` on and without `end`, and returns true.
  bool cut(EdgeKnot start, Vec3 end, const HideRules& rules, const DrawnOverTest& isDrawnOver,
           std::vector<EdgeKnot>& pieces) const;

  /// What cut() does once it has found that the box of the segment meets the face's, and the sides of its
  /// ends against the face's plane (from sideOf()), not both in front.
  bool cutAcross(const EdgeKnot& start, Vec3 end, int startSide, int endSide, const HideRules& rules,
                 const DrawnOverTest& isDrawnOver, std::vector<EdgeKnot>& pieces) const {
    // Both ends and every point between them would be found outside, and no crossing of the border.
    if (locator_ != nullptr && locator_->isClearlyApart(start.point, end)) return false;
    return cutNear(start, end, startSide, endSide, rules, isDrawnOver, pieces);
  }

  /// As planeSide(point, origin(), normal()): -1 behind the face's plane, 0 in it, 1 in front.
  int sideOf(Vec3 point) const {
    const double height = heightAbovePlane(origin(), point, normal());
    if (height > tolerances().planeSide) return -1;
    return height < -tolerances().planeSide ? 1 : 0;
  }
  /// Only a closed face covers what lies in its own plane.
  bool isInFront(int side) const { return side > (has(GM_SHADOW_CLOSED) ? 0 : -1); }

  /// Whether every point of the box, from `lowZ` to `highZ` in depth, lies clearly in front of the face's
  /// plane, so that cut() passes over every segment between such points. False whenever in doubt.
  bool isWhollyInFront(const BoxXy& box, double lowZ, double highZ) const;

  /// A circle about the centre of the face's rim is judged as a whole: its chords and those of the rim would
  /// cross each other at random.
  CircleVerdict judgeCircle(Vec3 center, Vec3 normal, double radius) const;
  /// Whether judgeCircle() may judge a circle as a whole; if not, it always gives kJudgeByPieces.
  bool judgesCircles() const { return has(GM_SHADOW_RIM | GM_SHADOW_TWO_RIMS); }

 private:
  /// A point with its place against the plane (-1 behind, 0 in it, 1 in front) and against the outline.
  struct Probe {
    Vec3 point;
    int side;
    OutlineLocation location;

    bool isOutside() const { return location.place == OutlineLocation::kOutside; }
    bool isOnBorder() const { return location.place == OutlineLocation::kOnBorder; }
    bool isInside() const { return location.place == OutlineLocation::kInside; }
  };

  /// Part of a segment. A missing limit is the segment's own end.
  struct Stretch {
    std::optional<Vec3> from, to;
  };

  Nodes outline() const { return record_.subspan(kHeadLength); }
  Vec3 origin() const { return vectorOf(record_[0]); }
  Vec3 normal() const { return vectorOf(record_[1]); }
  bool has(uint16_t flags) const { return (record_[0].parameter & flags) != 0; }

  OutlineLocation locate(Vec3 point) const {
    return locator_ != nullptr ? locator_->locate(point) : locateInOutline(point, outline());
  }
  bool covers(Vec3 point) const;
  Probe probe(Vec3 point, int side) const;
  Probe probe(Vec3 point) const { return probe(point, sideOf(point)); }
  static bool runsBehindBorder(const Probe& a, const Probe& b);
  int8_t sideInPlan(Vec3 from, Vec3 to) const;
  std::optional<EdgeKnot> behindBorder(EdgeKnot start, Vec3 from, Vec3 to, const HideRules& rules,
                                       const DrawnOverTest& isDrawnOver) const;

  /// What cutAcross() does with a segment that may come near the face in plan.
  bool cutNear(EdgeKnot start, Vec3 end, int startSide, int endSide, const HideRules& rules,
               const DrawnOverTest& isDrawnOver, std::vector<EdgeKnot>& pieces) const;
  std::optional<Stretch> hiddenStretch(const Probe& a, const Probe& b, double minPieceLength) const;
  std::optional<Stretch> hiddenStretchAcrossBorder(const Probe& a, const Probe& b) const;
  std::optional<Stretch> partBehindPlane(Stretch covered, Vec3 a, Vec3 b, bool mayRunOnBorder) const;

  Nodes record_;
  OutlineLocator* locator_ = nullptr;
};

/// Calls `visit(face, group)` for the usable records of a shadow model, until it returns false. The group is
/// the parameter of the last marker before the record, or 0.
template <class Visit>
void forEachShadowFace(Nodes shadow, Visit&& visit) {
  uint16_t group = 0;
  for (size_t at = 0; at < shadow.size(); ++at) {
    if (shadow[at].kind == GMNODE_EDGE_GROUP) group = shadow[at].parameter;
    if (shadow[at].kind != GMNODE_SHADOW_HEADER) continue;
    size_t end = at + ShadowFace::kHeadLength;
    while (end < shadow.size() && shadow[end].kind == GMNODE_SHADOW_POINT) ++end;
    if (end - at < ShadowFace::kHeadLength + 3) continue;
    if (!visit(ShadowFace(shadow.subspan(at, end - at)), group)) return;
    at = end - 1;
  }
}

}  // namespace tervane

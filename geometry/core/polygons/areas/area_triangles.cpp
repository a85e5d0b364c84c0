/*
 * Triangulates the border first and takes the holes out of the triangles afterwards. The border is
 * separated into simple parts, each part is ear-clipped, and HoleCutter works through the
 * resulting triangles as a queue. A triangle whose remainder still encloses a hole goes back into
 * the queue as three smaller ones; otherwise its remaining pieces are ear-clipped into the
 * caller's list. A failure ends the work and leaves there what was already appended.
 */
#include "geometry/core/polygons/areas/area_triangles.h"

#include "geometry/core/polygons/areas/set_operations.h"
#include "geometry/core/polygons/measures.h"
#include "geometry/core/polygons/pieces/ear_clipper.h"

namespace tervane {
namespace {

// Two splits open any hole; the rest is slack for the holes that overlapping ones form.
constexpr size_t kMostSplitsPerHoleCorner = 4;

bool triangulateSimple(Outline outline, std::vector<Triangle>& triangles) {
  // An outline with the fewest corners keeps its turning, so a clockwise triangle stays clockwise.
  if (outline.size() > kFewestCorners) orient(outline, Turning::kCounterClockwise);
  const Triangulation cut = clipEars(outline, Turning::kCounterClockwise, EarRules::kKeepClear);
  if (cut.status == kSuccess) triangles.insert(triangles.end(), cut.triangles.begin(), cut.triangles.end());
  return cut.status == kSuccess;
}

/// Cuts holes out of triangles. A triangle that would keep a hole inside is split at a corner of that hole.
class HoleCutter {
 public:
  HoleCutter(std::span<const Outline> holes, std::vector<Triangle>& out)
      : holes_(holes), boxes_(holes.size(), [&](size_t i) { return BoxXy::around(holes[i]); }), out_(out) {
    for (const Outline& hole : holes) splitsLeft_ += kMostSplitsPerHoleCorner * hole.size();
  }

  bool cutAll(std::vector<Triangle> triangles) {
    pending_ = std::move(triangles);
    // By index, with the size read anew each time, since split() appends to the list during the
    // loop.
    for (size_t i = 0; i < pending_.size(); ++i)
      if (!cut(pending_[i])) return false;
    return true;
  }

 private:
  // Takes a copy, since split() grows pending_, which may move its elements while the triangle is
  // still being read.
  bool cut(Triangle triangle) {
    Overlay overlay(SetOperation::kDifference);
    overlay.add(Overlay::kFirst, triangle);
    boxes_.forEachMeeting(BoxXy::around(triangle),
                          [&](size_t i) { overlay.add(Overlay::kSecond, holes_[i]); });
    if (!overlay.resolve()) return false;
    const std::optional<PlanarAreas> pieces = overlay.result(Pinches::kSeparate);
    if (!pieces) return false;

    const auto hasHoles = [](const PlanarArea& piece) { return !piece.holes.empty(); };
    if (std::any_of(pieces->begin(), pieces->end(), hasHoles)) return split(triangle, *pieces);
    // A triangle that the holes cover wholly leaves no pieces, which counts as success and appends
    // nothing.
    return std::all_of(pieces->begin(), pieces->end(),
                       [&](const PlanarArea& piece) { return triangulateSimple(piece.border, out_); });
  }

  bool split(const Triangle& triangle, const PlanarAreas& pieces) {
    const std::optional<Vec3> at = splitPoint(triangle, pieces);
    // One hole of 5 corners allows 4 * 5 = 20 splits; the next one finds 0 and fails, which ends
    // cutAll().
    if (!at || splitsLeft_-- == 0) return false;
    // The point lies strictly inside, so each of the three has the turning of the whole and some
    // area.
    for (size_t i = 0; i < triangle.size(); ++i)
      pending_.push_back({triangle[i], triangle[nextCorner(i, triangle.size())], *at});
    return true;
  }

  // The most central hole shares the others out evenly.
  static std::optional<Vec3> splitPoint(const Triangle& triangle, const PlanarAreas& pieces) {
    const Vec3 center = (triangle[0] + triangle[1] + triangle[2]) / 3;
    const auto isInner = [&](Vec3 corner) { return locateXy(corner, triangle) == Location::kInside; };
    std::optional<Vec3> best;
    for (const PlanarArea& piece : pieces) {
      for (const Outline& hole : piece.holes) {
        const auto corner = std::find_if(hole.begin(), hole.end(), isInner);
        if (corner == hole.end()) continue;
        if (!best || lengthSquaredXy(*corner - center) < lengthSquaredXy(*best - center)) best = *corner;
      }
    }
    return best;
  }

  std::span<const Outline> holes_;
  BoxTree boxes_;
  std::vector<Triangle>& out_;
  std::vector<Triangle> pending_;
  size_t splitsLeft_ = 0;
};

bool triangulateWithHoles(const Outline& simpleBorder, std::span<const Outline> holes,
                          std::vector<Triangle>& triangles) {
  if (holes.empty()) return triangulateSimple(simpleBorder, triangles);
  std::vector<Triangle> whole;
  // The uncut triangles go to a list of their own, since the caller's must receive only what is
  // left of them.
  return triangulateSimple(simpleBorder, whole) && HoleCutter(holes, triangles).cutAll(std::move(whole));
}

}  // namespace

bool triangulateArea(const PlanarArea& area, std::vector<Triangle>& triangles) {
  std::optional<PlanarAreas> parts = simpleAreasOf({area.border, {}}, Pinches::kSeparate);
  if (!parts) return false;
  // Replaces the separated parts with the border as given, which keeps its turning.
  if (area.border.size() == kFewestCorners) parts = PlanarAreas{PlanarArea{area.border, {}}};

  for (PlanarArea& part : *parts) {
    // Each part gets all the area's holes besides its own; cut() passes over those whose boxes
    // miss the triangle at hand.
    part.holes.insert(part.holes.end(), area.holes.begin(), area.holes.end());
    if (!triangulateWithHoles(part.border, part.holes, triangles)) return false;
  }
  return true;
}

}  // namespace tervane

/*
 * Unites, intersects and subtracts outlines and areas by filling an Overlay, resolving it once and
 * only then asking for its contact or result. For uniting and subtracting lists of areas, box
 * trees first propose pairs and contactOf() then tells which of them belong in one overlay. An
 * empty optional means failure and is passed up to the caller, while an empty PlanarAreas is a
 * valid outcome with nothing in it.
 */
#include "geometry/core/polygons/areas/set_operations.h"

#include <iterator>

#include "geometry/core/math/tolerances.h"
#include "geometry/core/polygons/areas/lowest_member_sets.h"
#include "geometry/core/polygons/measures.h"

namespace tervane {
namespace {

std::optional<PlanarAreas> resultOf(Overlay& overlay, Pinches pinches = Pinches::kFollowOutlines) {
  return overlay.resolve() ? overlay.result(pinches) : std::nullopt;
}

Overlay overlayOf(SetOperation operation, const Outline& a, const Outline& b) {
  Overlay overlay(operation);
  overlay.add(Overlay::kFirst, a);
  overlay.add(Overlay::kSecond, b);
  return overlay;
}

// In doubt the closest contact is assumed, which leaves the verdict to the operation itself.
Contact contactOf(const Outline& a, const Outline& b) {
  Overlay overlay = overlayOf(SetOperation::kUnion, a, b);
  return overlay.resolve() ? overlay.contact() : Contact::kOverlapping;
}

BoxTree borderBoxesOf(const PlanarAreas& areas) {
  // Widened so that borders within the point tolerance of each other still come up as candidates;
  // contactOf() has the last word.
  return BoxTree(areas.size(),
                 [&](size_t i) { return BoxXy::around(areas[i].border).widened(tolerances().point); });
}

bool appendTo(PlanarAreas& all, std::optional<PlanarAreas> more) {
  if (more) std::move(more->begin(), more->end(), std::back_inserter(all));
  return more.has_value();
}

using Group = std::vector<const PlanarArea*>;

/// Areas whose borders overlap or share a stretch, directly or through others; by their first member.
std::vector<Group> joinedGroupsOf(const PlanarAreas& areas) {
  LowestMemberSets joined(areas.size());
  borderBoxesOf(areas).forEachMeetingPair([&](uint32_t i, uint32_t j) {
    // Spares an overlay for two areas already linked through others: once 0-1 and 1-2 are joined,
    // 0-2 needs no look.
    if (joined.lowestWith(i) == joined.lowestWith(j)) return;
    if (contactOf(areas[i].border, areas[j].border) >= Contact::kAlongEdges) joined.join(i, j);
  });
  // One slot per area, filled at the group's lowest member: with 0 and 2 joined out of four, the
  // slots are {0,2}, {1}, {} and {3}, and the empty one goes. The pointers lead into `areas`,
  // which must outlive the groups.
  std::vector<Group> groups(areas.size());
  for (uint32_t i = 0; i < areas.size(); ++i) groups[joined.lowestWith(i)].push_back(&areas[i]);
  std::erase_if(groups, [](const Group& group) { return group.empty(); });
  return groups;
}

std::optional<PlanarAreas> uniteLoneArea(const PlanarArea& area) {
  std::optional<PlanarAreas> simple = simpleAreasOf({area.border, {}});
  if (!simple || area.holes.empty()) return simple;
  // The holes can be handed back untouched only if the border stays one area; otherwise the
  // overlay has to work out where they belong.
  if (simple->size() != 1) return simpleAreasOf(area);
  std::vector<Outline>& holes = simple->front().holes;
  holes.insert(holes.end(), area.holes.begin(), area.holes.end());
  return simple;
}

std::optional<PlanarAreas> uniteGroup(const Group& group) {
  if (group.size() == 1) return uniteLoneArea(*group.front());
  Overlay overlay(SetOperation::kUnion);
  for (const PlanarArea* area : group) overlay.add(Overlay::kFirst, *area);
  std::optional<PlanarAreas> united = resultOf(overlay);
  // An empty list must not reach the rotation below, which steps one past the largest element.
  if (!united || united->empty()) return united;

  const auto outermost = std::max_element(united->begin(), united->end(), [](const auto& a, const auto& b) {
    return areaXy(a.border) < areaXy(b.border);
  });
  // Moves the area with the largest border to the end and keeps the order of the rest: sizes 9, 1,
  // 4 become 1, 4, 9.
  std::rotate(outermost, outermost + 1, united->end());
  return united;
}

}  // namespace

bool boxesOverlap(const Outline& a, const Outline& b) {
  // The narrowed box of a sliver is inside out, and still counts.
  const BoxXy first = BoxXy::around(a), second = BoxXy::around(b).widened(-tolerances().point);
  // BoxXy::meets() would not do here, as it rejects a box whose minX exceeds its maxX.
  return first.minX <= second.maxX && second.minX <= first.maxX && first.minY <= second.maxY &&
         second.minY <= first.maxY;
}

std::optional<PlanarAreas> simpleAreasOf(const PlanarArea& area, Pinches pinches) {
  Overlay overlay(SetOperation::kUnion);
  overlay.add(Overlay::kFirst, area);
  return resultOf(overlay, pinches);
}

std::optional<PlanarAreas> combineOutlines(SetOperation operation, const Outline& a, const Outline& b,
                                           bool nothingIfApart) {
  const bool uniting = operation == SetOperation::kUnion;
  // A union can't take this shortcut, since outlines that lie apart both belong in its result.
  if (!uniting && !boxesOverlap(a, b)) {
    if (nothingIfApart || operation == SetOperation::kIntersection) return PlanarAreas();
    return simpleAreasOf({a, {}});
  }
  Overlay overlay = overlayOf(operation, a, b);
  if (!overlay.resolve()) return std::nullopt;
  if (uniting && nothingIfApart && overlay.contact() == Contact::kApart) return PlanarAreas();
  return overlay.result();
}

std::optional<PlanarAreas> uniteAreas(const PlanarAreas& areas) {
  PlanarAreas united;
  for (const Group& group : joinedGroupsOf(areas))
    if (!appendTo(united, uniteGroup(group))) return std::nullopt;
  return united;
}

std::optional<PlanarAreas> intersectAreas(const PlanarAreas& a, const PlanarAreas& b) {
  Overlay overlay(SetOperation::kIntersection);
  for (const PlanarArea& area : a) overlay.add(Overlay::kFirst, area);
  for (const PlanarArea& area : b) overlay.add(Overlay::kSecond, area);
  return resultOf(overlay);
}

std::optional<PlanarAreas> subtractAreas(const PlanarAreas& a, const PlanarAreas& b) {
  const BoxTree cutters = borderBoxesOf(b);
  PlanarAreas rest;
  for (const PlanarArea& area : a) {
    // A separate overlay for each area keeps neighbours in `a` from being merged with one another.
    Overlay overlay(SetOperation::kDifference);
    overlay.add(Overlay::kFirst, area);
    bool cut = false;
    cutters.forEachMeeting(BoxXy::around(area.border), [&](size_t i) {
      // Without a cutter that overlaps, the area is copied unchanged rather than passed through an
      // overlay.
      if (contactOf(area.border, b[i].border) != Contact::kOverlapping) return;
      overlay.add(Overlay::kSecond, b[i]);
      cut = true;
    });
    if (!appendTo(rest, cut ? resultOf(overlay) : PlanarAreas{area})) return std::nullopt;
  }
  return rest;
}

}  // namespace tervane

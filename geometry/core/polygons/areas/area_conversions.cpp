/*
 * Carries areas between the exported classes and PlanarArea. Reading cleans each outline and is
 * all or nothing: the first one that fails empties the whole result. Appending also stops at the
 * first failure, but what was added before it stays in the list.
 */
#include "geometry/core/polygons/areas/area_conversions.h"

#include "geometry/core/classes/conversions.h"

namespace tervane {
namespace {

// Nothing is copied: the cast relies on the outline's elements being laid out like gm_point, and
// the pointer lasts no longer than the outline's storage.
const gm_point* pointsIn(const Outline& outline) { return reinterpret_cast<const gm_point*>(outline.data()); }

/// The area is made with its border, not made empty and then filled.
bool append(CGmPolyAreaArray& list, const PlanarArea& area) {
  if (!list.addBorderArea(pointsIn(area.border), static_cast<int>(area.border.size()))) return false;
  // Taken only once the border is in, so that the last element is the new area.
  CGmPolyArea& added = list[list.length() - 1];
  return std::all_of(area.holes.begin(), area.holes.end(), [&](const Outline& hole) {
    return added.addHole(pointsIn(hole), static_cast<int>(hole.size()));
  });
}

}  // namespace

std::optional<PlanarArea> cleanedArea(const CGmPolyArea& area) {
  std::optional<Outline> border = cleanedOutline(pointsOf(area.border()));
  if (!border) return std::nullopt;
  PlanarArea cleaned{std::move(*border), {}};
  for (int i = 0; i < area.holes().length(); ++i) {
    std::optional<Outline> hole = cleanedOutline(pointsOf(area.holes()[i]));
    // Leaving the hole out would turn it into covered area, so the whole area is given up.
    if (!hole) return std::nullopt;
    cleaned.holes.push_back(std::move(*hole));
  }
  return cleaned;
}

std::optional<PlanarAreas> cleanedAreas(const CGmPolyAreaArray& areas) {
  PlanarAreas cleaned;
  for (int i = 0; i < areas.length(); ++i) {
    std::optional<PlanarArea> area = cleanedArea(areas[i]);
    if (!area) return std::nullopt;
    cleaned.push_back(std::move(*area));
  }
  return cleaned;
}

bool appendAreas(CGmPolyAreaArray& list, const PlanarAreas& areas) {
  return std::all_of(areas.begin(), areas.end(), [&](const PlanarArea& area) { return append(list, area); });
}

}  // namespace tervane

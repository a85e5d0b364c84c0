#include "geometry/core/polygons/areas/area_conversions.h"

#include "geometry/core/classes/conversions.h"

namespace tervane {
namespace {

bool fill(CGmPolyArea& target, const PlanarArea& area) {
  if (!assignPoints(target.border(), area.border)) return false;
  return std::all_of(area.holes.begin(), area.holes.end(), [&](const Outline& hole) {
    return target.addHole(reinterpret_cast<const gm_point*>(hole.data()), static_cast<int>(hole.size()));
  });
}

}  // namespace

std::optional<PlanarArea> cleanedArea(const CGmPolyArea& area) {
  std::optional<Outline> border = cleanedOutline(pointsOf(area.border()));
  if (!border) return std::nullopt;
  PlanarArea cleaned{std::move(*border), {}};
  for (int i = 0; i < area.holes().length(); ++i) {
    std::optional<Outline> hole = cleanedOutline(pointsOf(area.holes()[i]));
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
  return std::all_of(areas.begin(), areas.end(), [&](const PlanarArea& area) {
    return list.append(CGmPolyArea()) && fill(list[list.length() - 1], area);
  });
}

}  // namespace tervane

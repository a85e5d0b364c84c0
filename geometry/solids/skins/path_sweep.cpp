// A path skin as a plain one: its profile changes from the first section to the second along the path.

#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/polygons/polyline_measures.h"
#include "geometry/solids/skins/skin.h"

namespace tervane {
namespace {

// A normal that is not quite across the path is turned until it is: a skewed frame would distort the profile.
Frame frameAt(Vec3 point, Vec3 along, Vec3 normal) {
  const Vec3 side = cross(along, normal);
  return Frame::fromZx(point, along, lengthOrZero(side) > 0 ? cross(side, along) : defaultNormal(along));
}

void flatten(SkinSection& section) {
  for (Vec3& point : section.points) point = flattened(point);
}

// The profile at `share` of the way, carried along the frame's Z axis onto the plane with `mitreNormal`.
SkinSection sectionAt(const SkinSection& start, const SkinSection& end, double share, const Frame& frame,
                      Vec3 mitreNormal) {
  SkinSection section;
  section.linetype = GM_LINETYPE_UNDRAWN;
  section.arc.center = frame.origin;
  section.arc.normal = mitreNormal;
  for (int32_t i = 0; i < start.size(); ++i) {
    const Vec3 point = frame.toWorld(start.points[i] + (end.points[i] - start.points[i]) * share);
    section.add(intersectLinePlane(point, frame.z, frame.origin, mitreNormal).value_or(point),
                start.pointFlags[i]);
  }
  section.closed = coincide(section.points.front(), section.points.back());
  return section;
}

}  // namespace

std::optional<Skin> Skin::swept() const {
  Skin result = *this;
  std::optional<SkinSection> way = std::exchange(result.path, std::nullopt);
  if (!way || !way->resample(0, step) || sections.size() != 2) return std::nullopt;
  const std::vector<Vec3>& stations = way->points;
  const std::vector<Vec3> along = way->directions();

  SkinSection &start = result.sections[0], &end = result.sections[1];
  start.moveInto(frameAt(stations.front(), along.front(), pathNormal));
  end.moveInto(frameAt(stations.back(), along.back(), pathNormal));
  std::ranges::for_each(result.sections, flatten);
  if (!result.prepare()) return std::nullopt;
  // Arcs have only now got their points.
  std::ranges::for_each(result.sections, flatten);

  const double total = polylineLength(stations);
  if (!(total > 0)) return std::nullopt;
  std::vector<SkinSection> rows;
  double travelled = 0;
  for (size_t k = 0; k < stations.size(); ++k) {
    if (k > 0) travelled += distance(stations[k - 1], stations[k]);
    const bool isMitred = k > 0 && k + 1 < stations.size();
    rows.push_back(sectionAt(start, end, travelled / total, frameAt(stations[k], along[k], pathNormal),
                             isMitred ? bisector(along[k - 1], along[k]) : along[k]));
  }
  rows.front().linetype = start.linetype;
  rows.back().linetype = end.linetype;

  result.sections = std::move(rows);
  result.closed = result.hasCurves = result.hasClosed = false;
  return result;
}

}  // namespace tervane

/*
 * Works out where an extrusion ends on a plane or a cylinder. The setup stores direction, height
 * and tolerance, then tests from the first profile point whether the target can be reached, and
 * gives nothing if it cannot. With the finished cut, a line sent from a base point gives the
 * upright there, and an edge between two uprights is split where the line of the cut bends.
 * Uprights that miss the target or reach the full height stop at that height and are marked as not
 * cut.
 */
#include "model/core/solids/end_cut.h"

#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"
#include "model/core/elements/pose.h"

namespace tervane::model {
namespace {

// The extrusion must meet the plane, or cross the cylinder's axis, at least this steeply.
constexpr double kShallowestCut = 20 * kOneDegree;
constexpr double kShortestUprightInTolerances = 10;

// The target must be at least one tolerance away and not behind the start. It may lie to the side,
// as the nearest point of a cylinder's axis can.
bool liesAhead(Vec3 target, Vec3 start, const zm_end_cut& cut) {
  const Heading way = heading(start, target);
  return way.distance >= cut.tolerance && dot(way.unit, cut.direction) >= 0;
}

bool initPlaneCut(zm_end_cut& cut, const Profile* plane, Vec3 start) {
  if (plane == nullptr || plane->points.empty()) return false;
  cut.point = plane->points[0].position;
  cut.normal = normalized(plane->normal);
  // At 90 degrees between direction and normal the extrusion runs along the plane. An angle of 75
  // leaves only 15 degrees and is refused, while 60 leaves 30 and passes.
  if (std::abs(angleBetween(cut.direction, cut.normal) - kHalfPi) < kShallowestCut) return false;
  const std::optional<Vec3> end = intersectLinePlane(start, cut.direction, cut.point, cut.normal);
  return end && liesAhead(*end, start, cut);
}

bool initCylinderCut(zm_end_cut& cut, const Solid* solid, Vec3 start, double angleStep) {
  const auto circle = solid != nullptr ? solid->zm_solid_circular_profile() : std::nullopt;
  if (!circle) return false;
  // The cut's direction must be set before this call, since the normal is derived from it.
  cut.zm_solid_init_cylinder_cut(circle->center, normalized(circle->direction), circle->radius, angleStep);
  return !areParallel(cut.direction, cut.axis, kShallowestCut) &&
         liesAhead(footOnLine(cut.point, cut.axis, start), start, cut);
}

// A line that passes beside the cylinder ends where it comes nearest.
std::optional<Vec3> endOfLine(const zm_end_cut& cut, Vec3 from) {
  if (cut.kind == zm_end_cut::kPlane) return intersectLinePlane(from, cut.direction, cut.point, cut.normal);
  const LineApproach approach = approachLine(from, cut.direction, cut.point, cut.axis, cut.radius);
  // Relies on the order of the outcomes: kFound and those after it carry a point.
  return approach.outcome >= LineApproach::kFound ? std::optional(approach.point) : std::nullopt;
}

// Where the plane passes through the level of the full height.
std::vector<Upright> heightCrossing(const zm_end_cut& cut, Vec3 from, Vec3 along) {
  // The edge is raised to the full height and met with the plane there, and the crossing is then
  // carried back down to the base by its distance along the edge. That distance has no sign, which
  // works because the caller has one end cut and the other not, so the crossing lies ahead.
  const Vec3 above = from + cut.direction * cut.height;
  const std::optional<Vec3> top = intersectLinePlane(above, along, cut.point, cut.normal);
  if (!top) return {};
  return {{from + along * distance(above, *top), *top, true}};
}

std::vector<Upright> facetCrossings(const zm_end_cut& cut, Vec3 from, Vec3 to) {
  // Offsets are measured across the cylinder along the cut's normal, the same scale as the breaks.
  const double start = heightAbovePlane(from, cut.point, cut.normal);
  const double end = heightAbovePlane(to, cut.point, cut.normal);
  const Vec3 along = direction(from, to);
  std::vector<Upright> crossings;
  for (const double offset : cut.breaks) {
    // Breaks within the tolerance of either end are left out, as an upright already stands there.
    if (!(offset - std::min(start, end) > cut.tolerance && std::max(start, end) - offset > cut.tolerance))
      continue;
    if (const auto bottom = intersectLinePlane(from, along, cut.point + cut.normal * offset, cut.normal))
      crossings.push_back(cut.zm_solid_cut_top_point(*bottom));
  }
  // The breaks fall from radius to -radius, so crossings found for an edge that climbs come out
  // backwards and are turned to run from its start to its end.
  if ((start < end) == (cut.breaks.front() > cut.breaks.back()))
    std::reverse(crossings.begin(), crossings.end());
  return crossings;
}

}  // namespace

void zm_end_cut::zm_solid_init_cylinder_cut(Vec3 center, Vec3 cylinderAxis, double cylinderRadius,
                                            double angleStep) {
  kind = kCylinder;
  point = center;
  axis = cylinderAxis;
  radius = cylinderRadius;
  normal = unitCross(direction, axis);
  breaks = {radius};
  // The facet borders as seen across the cylinder. Radius 100 with steps of 45 degrees gives 100,
  // 70.7, 0, -70.7 and -100. The half step of margin keeps rounding from adding the last border
  // twice, and the step must be above 0 for the loop to end.
  for (int i = 1; i * angleStep < kPi - angleStep / 2; ++i)
    breaks.push_back(radius * std::cos(i * angleStep));
  breaks.push_back(-radius);
}

Upright zm_end_cut::zm_solid_cut_top_point(Vec3 bottom) const {
  const std::optional<Vec3> end = endOfLine(*this, bottom);
  // No meeting point, or one at or above the full height, leaves the upright at that height.
  if (!end || !(distance(bottom, *end) < height)) return {bottom, bottom + direction * height, false};
  const double shortest = kShortestUprightInTolerances * tolerance;
  // Keeps uprights from shrinking to nothing: with a tolerance of 0.1, an end at 0.4 is lifted to
  // 1.
  return {bottom, distance(bottom, *end) < shortest ? bottom + direction * shortest : *end, true};
}

std::vector<Upright> zm_end_cut::zm_solid_split_cut_edge(const Upright& from, const Upright& to) const {
  if (kind == kCylinder) return facetCrossings(*this, from.bottom, to.bottom);
  // On a plane the top edge bends only where it changes from cut to full height, so two ends of
  // the same sort need no point between them.
  if (from.isCut == to.isCut) return {};
  // The qualifier is needed because the member of the same name hides the function.
  return heightCrossing(*this, from.bottom, tervane::direction(from.bottom, to.bottom));
}

std::optional<zm_end_cut> zm_solid_init_end_cut(const SolidBuild& build, Vec3 direction,
                                                const ProfileRows& rows) {
  const Solid& solid = build.solid;
  if (solid.endMode == Solid::kAtHeight || rows.empty()) return std::nullopt;
  zm_end_cut cut;
  cut.direction = direction;
  cut.height = solid.value;
  cut.tolerance = build.tolerance();
  const Vec3 start = rows[0].position;
  // Modes other than the plane are taken as a cylinder. A reference that is missing or of the
  // wrong type arrives as null, which both setups refuse.
  const bool applies =
      solid.endMode == Solid::kOnPlane
          ? initPlaneCut(cut, as<Profile>(solid.reference), start)
          : initCylinderCut(cut, as<Solid>(solid.reference), start, build.zm_solid_angle_step());
  return applies ? std::optional(std::move(cut)) : std::nullopt;
}

}  // namespace tervane::model

#include "geometry/solids/hiding/outline_location.h"

#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/tolerances.h"
#include "tervane/geometry/shadows.h"

namespace tervane {
namespace {

constexpr double kOctant = 0.7853981633974475;
constexpr double kNoRun = 1e-10;
// An edge that the point sees under more than 150 degrees may pass through it.
constexpr double kNearlyStraight = 2.6179938779914917;

// Grows with the true angle, and equals it at every multiple of 45 degrees, but costs no arctangent.
double pseudoAngle(Vec3 way) {
  const double run = std::abs(way.x), rise = std::abs(way.y);
  if (run < kNoRun) return way.y >= 0 ? kPi / 2 : 3 * kPi / 2;
  const double octants = rise <= run ? rise / run : 2 - run / rise;
  if (way.y >= 0) return kOctant * (way.x >= 0 ? octants : 4 - octants);
  return kOctant * (way.x >= 0 ? 8 - octants : 4 + octants);
}

bool isWithinXy(Vec3 way, double tolerance) {
  return std::abs(way.x) < tolerance && std::abs(way.y) < tolerance;
}

}  // namespace

bool isOnLineXy(Vec3 point, Vec3 a, Vec3 b) {
  const double limit = tolerances().viewPlaneSquared;
  if (isWithinXy(b - a, tolerances().point)) return lengthSquaredXy(point - a) <= limit;
  const double area = crossXy(b - a, point - a);
  return area * area <= limit * lengthSquaredXy(b - a);
}

OutlineLocation locateInOutline(Vec3 point, Nodes outline) {
  const auto count = static_cast<int32_t>(outline.size());
  if (count < 3) return {};
  double lastAngle = 0, lastTurn = 0, winding = 0;
  for (int32_t i = 0; i <= count; ++i) {
    const Vec3 corner = vectorOf(outline[i < count ? i : 0]);
    if (isWithinXy(corner - point, tolerances().viewPlane))
      return {OutlineLocation::kOnBorder, i + 1, i > 0 ? i : count};
    const double angle = pseudoAngle(corner - point);
    const double turn = angleDifference(angle, std::exchange(lastAngle, angle));
    if (i == 0) continue;
    if (std::abs(turn) > kNearlyStraight && isOnLineXy(point, vectorOf(outline[i - 1]), corner)) {
      return {OutlineLocation::kOnBorder, i};
    }
    if ((turn > 0 && lastTurn < 0) || (turn < 0 && lastTurn > 0)) return {};
    lastTurn = turn;
    winding += turn;
  }
  return {std::abs(winding) > kPi ? OutlineLocation::kInside : OutlineLocation::kOutside};
}

}  // namespace tervane

using namespace tervane;

int gm_nodepoly_inside_xy(const double point[3], const gm_node* outline, int n, int* hitIndex,
                          int* vertexIndex) {
  OutlineLocation location;
  if (point != nullptr && outline != nullptr && n > 0)
    location = locateInOutline(Vec3::from(point), Nodes(outline, n));
  if (hitIndex != nullptr) *hitIndex = location.hitEdge;
  if (vertexIndex != nullptr) *vertexIndex = location.arrivingEdge;
  return location.place;
}

int gm_nodepoly_point_in_area_xy(const double point[3], const gm_node* outline, int n) {
  return gm_nodepoly_inside_xy(point, outline, n, nullptr, nullptr) != OutlineLocation::kOutside;
}

int gm_point_on_line_xy(const double point[3], const double a[3], const double b[3]) {
  if (!given(point, a, b)) return kBadArgument;
  return isOnLineXy(Vec3::from(point), Vec3::from(a), Vec3::from(b));
}

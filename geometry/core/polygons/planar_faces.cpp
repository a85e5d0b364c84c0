/*
 * Writes a planar polygon that may lie at any tilt in space as faces, though the cutting itself
 * works in XY only. The polygon's normal gives a local frame, the corners are cut in that frame,
 * and the nodes just written are carried back to the world. Up to three corners, or a polygon on
 * the ground, need no such detour. The flat entry point turns the yes or no of the cut into a
 * status.
 */
#include "geometry/core/polygons/planar_faces.h"

#include <vector>

#include "geometry/core/classes/conversions.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/polygons/measures.h"

namespace tervane {
namespace {

constexpr double kLevelNormalZ = 0.999;

// Twice the area, along the normal about which the points run counter-clockwise.
Vec3 areaVector(std::span<const Vec3> polygon) {
  Vec3 sum;
  // Fans triangles from point 0. Where the outline bends inwards their vectors oppose the others
  // and subtract, so the sum also holds for polygons that are not convex. A unit square gives 1 +
  // 1 = 2.
  for (size_t i = 2; i < polygon.size(); ++i)
    sum += cross(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
  return sum;
}

// From the first two directions out of point 1 that are not parallel. A repeated point has no direction.
std::optional<Vec3> cornerNormal(std::span<const Vec3> polygon) {
  std::optional<Vec3> first;
  // Starts at point 0, so the first direction is usually the one back to it. Point 1 itself has
  // distance 0 and is skipped. The caller must supply at least two points.
  for (const Vec3& p : polygon) {
    const Heading way = heading(polygon[1], p);
    if (way.distance == 0) continue;
    if (!first) {
      first = way.unit;
    } else if (std::abs(dot(*first, way.unit)) < tolerances().cosParallel) {
      return normalized(cross(*first, way.unit));
    }
  }
  return std::nullopt;
}

// A needle shows no corner from its tip, but still lies in a plane.
Vec3 bestNormal(std::span<const Vec3> polygon) {
  if (const auto normal = polygonNormal(polygon)) return *normal;
  const Vec3 area = areaVector(polygon);
  // Points without any area, such as points in a line, fall back to the Z axis so that a frame can
  // still be built.
  return isNull(area) ? kAxisZ : normalized(area);
}

// Both tests are needed: a very small or narrow polygon can have every height within the tolerance
// and still be tilted.
bool liesOnGround(std::span<const Vec3> polygon, Vec3 normal) {
  return std::abs(normal.z) >= kLevelNormalZ &&
         std::ranges::all_of(polygon, [](Vec3 p) { return std::abs(p.z) <= tolerances().point; });
}

std::span<const Vec3> withoutClosingPoint(std::span<const Vec3> polygon) {
  const bool isClosed = polygon.size() > 1 && coincide(polygon.front(), polygon.back());
  return polygon.first(polygon.size() - (isClosed ? 1 : 0));
}

void addFirstTriangle(std::span<const Vec3> points, Linetype linetype, NodeWriter& out) {
  addFace(out, {{points[0], linetype}, {points[1], linetype}, {points[2], linetype}});
}

}  // namespace

std::optional<Vec3> polygonNormal(std::span<const Vec3> polygon) {
  if (polygon.size() < 3) return std::nullopt;
  const std::optional<Vec3> normal = cornerNormal(polygon);
  if (!normal) return std::nullopt;
  // The corner's normal ignores which way the outline runs. For the square (0,0), (1,0), (1,1),
  // (0,1) it is (-1,0,0) x (0,1,0), which points down, while the area vector points up, so it is
  // negated.
  return dot(areaVector(polygon), *normal) < 0 ? -*normal : *normal;
}

bool addConvexFacesXy(std::span<const Vec3> polygon, const ConvexFaceStyle& style, NodeWriter& out) {
  if (polygon.size() < 3) return false;
  // A closed triangle arrives as four points but has only three corners, and its first three
  // points are written directly.
  if (polygon.size() > 3 && withoutClosingPoint(polygon).size() > 3)
    return writeConvexFaces(polygon, style, out);
  addFirstTriangle(polygon, style.border, out);
  return true;
}

bool addPlanarPolygon(std::span<const Vec3> polygon, Linetype linetype, NodeWriter& out) {
  const std::span<const Vec3> corners = withoutClosingPoint(polygon);
  const ConvexFaceStyle style{linetype, GM_LINETYPE_UNDRAWN, true, 0};
  // Three corners are written where they are in space, without a frame. Fewer make
  // addConvexFacesXy() return false.
  if (corners.size() <= 3) return addConvexFacesXy(corners, style, out);

  const Vec3 normal = bestNormal(corners);
  if (liesOnGround(corners, normal)) return addConvexFacesXy(corners, style, out);

  const Frame plane = Frame::fromZx(corners[0], normal, defaultNormal(normal));
  std::vector<Vec3> local(corners.size());
  std::ranges::transform(corners, local.begin(), [&](Vec3 p) { return plane.toLocal(p); });
  // Marks where the new nodes begin. Only those are in local coordinates, and mapping earlier
  // content of `out` as well would displace it.
  const int32_t start = out.count();
  if (!addConvexFacesXy(local, style, out)) return false;
  for (gm_node& node : out.since(start)) setVector(node, plane.toWorld(vectorOf(node)));
  return true;
}

}  // namespace tervane

int gm_pface_polygon(const CGmPointArray* polygon, gm_model* model, uint16_t linetype) {
  using namespace tervane;
  if (polygon == nullptr) return kBadArgument;
  return writeTo(model, [&](NodeWriter& out) {
    return addPlanarPolygon(pointsOf(*polygon), linetype, out) ? kSuccess : kBadArgument;
  });
}

#pragma once

// Measures and tests of polygons, seen from above. A polygon's last point connects back to its first.

#include <cstdint>
#include <optional>
#include <span>

#include "geometry/core/math/vec3.h"

namespace tervane {

/// gm_direction_angle_xy.
double directionAngleXy(Vec3 from, Vec3 to);

/// Positive for a counter-clockwise polygon.
double signedAreaXy(std::span<const Vec3> polygon);
inline double areaXy(std::span<const Vec3> polygon) { return std::abs(signedAreaXy(polygon)); }

struct PointBounds {
  Vec3 low, high;
};

/// The origin twice for no points.
PointBounds boundsOf(std::span<const Vec3> points);

/// gm_poly_centroid_xy: the mean of the corners in single precision, at z = 0. Needs at least one.
Vec3 centroidXy(std::span<const Vec3> polygon);

/// The values are the results of gm_poly_point_inside_xy.
enum class Location : uint8_t { kOutside = 0, kOnBorder = 1, kInside = 2 };

/// What the edge from `a` to `b` adds to the winding number about `p`, which must not lie on it.
constexpr int windingStepXy(Vec3 a, Vec3 b, Vec3 p) {
  if ((a.y <= p.y) == (b.y <= p.y)) return 0;
  const double side = crossXy(a - p, b - p);
  if (a.y <= p.y) return side > 0 ? 1 : 0;
  return side < 0 ? -1 : 0;
}

/// By the non-zero winding rule; the border is as wide as the point tolerance.
Location locateXy(Vec3 p, std::span<const Vec3> polygon);

/// gm_poly_overlaps_xy: polygons that touch overlap too.
bool polygonsOverlapXy(std::span<const Vec3> a, std::span<const Vec3> b);

/// The length in space of the part of a segment that lies in or on the polygon; empty if no part does.
std::optional<double> lengthInsideXy(Vec3 start, Vec3 end, std::span<const Vec3> polygon);

/// gm_poly_area_remove_dummy_points_xy. Returns how many points are left at the front; below 3 is a failure.
size_t removeDummyPointsXy(std::span<Vec3> polygon);

}  // namespace tervane

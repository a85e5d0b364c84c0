#pragma once

// The one point and vector type inside the library. The operators and length() are exact arithmetic; the
// functions under "The kernel's measures" add the thresholds and the axis snapping of the gm_ functions.

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "geometry/core/math/angles.h"
#include "tervane/geometry/types.h"

namespace tervane {

struct Vec3 {
  double x = 0, y = 0, z = 0;

  static constexpr Vec3 from(const double xyz[3]) { return {xyz[0], xyz[1], xyz[2]}; }
  /// For arguments that may be null.
  static constexpr std::optional<Vec3> fromOptional(const double* xyz) {
    return xyz != nullptr ? std::optional(from(xyz)) : std::nullopt;
  }

  /// A null output is skipped.
  constexpr void storeTo(double out[3]) const {
    if (out == nullptr) return;
    out[0] = x;
    out[1] = y;
    out[2] = z;
  }

  const double* data() const { return &x; }
  double* data() { return &x; }
  constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

  constexpr Vec3& operator+=(Vec3 v) { return *this = {x + v.x, y + v.y, z + v.z}; }
  constexpr Vec3& operator-=(Vec3 v) { return *this = {x - v.x, y - v.y, z - v.z}; }
  constexpr Vec3& operator*=(double s) { return *this = {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};
static_assert(sizeof(Vec3) == sizeof(gm_point));

inline constexpr Vec3 kOrigin{0, 0, 0};
inline constexpr Vec3 kAxisX{1, 0, 0};
inline constexpr Vec3 kAxisY{0, 1, 0};
inline constexpr Vec3 kAxisZ{0, 0, 1};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return a += b; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return a -= b; }
constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3 operator*(Vec3 v, double s) { return v *= s; }
constexpr Vec3 operator*(double s, Vec3 v) { return v *= s; }
constexpr Vec3 operator/(Vec3 v, double s) { return {v.x / s, v.y / s, v.z / s}; }

constexpr double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr double dotXy(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y; }
/// Positive if `b` points to the left of `a`, seen from above.
constexpr double crossXy(Vec3 a, Vec3 b) { return a.x * b.y - a.y * b.x; }
constexpr double lengthSquared(Vec3 v) { return dot(v, v); }
constexpr double lengthSquaredXy(Vec3 v) { return dotXy(v, v); }
inline double length(Vec3 v) { return std::sqrt(lengthSquared(v)); }
constexpr Vec3 flattened(Vec3 v) { return {v.x, v.y, 0}; }
constexpr Vec3 midpoint(Vec3 a, Vec3 b) { return (a + b) * 0.5; }
constexpr Vec3 minimum(Vec3 a, Vec3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
constexpr Vec3 maximum(Vec3 a, Vec3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Counter-clockwise about a world axis.
Vec3 rotatedAboutX(Vec3 p, double angle);
Vec3 rotatedAboutY(Vec3 p, double angle);
Vec3 rotatedAboutZ(Vec3 p, double angle);

/// A caller's point list as vectors, without copying; null or a count below 1 reads as empty.
inline std::span<const Vec3> pointsAt(const gm_point* points, int count) {
  if (points == nullptr || count < 1) return {};
  return {reinterpret_cast<const Vec3*>(points), static_cast<size_t>(count)};
}
inline std::span<Vec3> pointsAt(gm_point* points, int count) {
  if (points == nullptr || count < 1) return {};
  return {reinterpret_cast<Vec3*>(points), static_cast<size_t>(count)};
}

// The kernel's measures. Their thresholds are fixed, whatever the tolerances are.

inline constexpr double kNoDistanceSquared = 1e-10;
inline constexpr double kNoLengthSquared = 1e-8;
inline constexpr double kNullVectorSquared = 1e-20;

/// gm_distance and gm_distance_xy: 0 up to 1e-5.
inline double distance(Vec3 a, Vec3 b) {
  const double squared = lengthSquared(b - a);
  return squared <= kNoDistanceSquared ? 0 : std::sqrt(squared);
}
inline double distanceXy(Vec3 a, Vec3 b) { return distance(flattened(a), flattened(b)); }

/// gm_vector_get_len: 0 below 1e-4.
inline double lengthOrZero(Vec3 v) { return lengthSquared(v) < kNoLengthSquared ? 0 : length(v); }

/// Too short to have a direction: withLength() and normalized() return such a vector as it is.
constexpr bool isNull(Vec3 v) { return lengthSquared(v) < kNullVectorSquared; }

/// gm_vector_set_len, gm_vector_normalize and gm_vector_crossproduct_normalized.
Vec3 withLength(Vec3 v, double newLength);
Vec3 normalized(Vec3 v);
Vec3 unitCross(Vec3 a, Vec3 b);

struct Heading {
  Vec3 unit;
  double distance;
};

/// gm_unitvector_build and gm_unitvector_build_xy: the X axis and 0 between points within 1e-5.
Heading heading(Vec3 from, Vec3 to);
inline Heading headingXy(Vec3 from, Vec3 to) { return heading(flattened(from), flattened(to)); }
inline Vec3 direction(Vec3 from, Vec3 to) { return heading(from, to).unit; }

/// gm_point_move_p and gm_point_move_v.
Vec3 movedToward(Vec3 from, Vec3 toward, double by);
Vec3 movedAlong(Vec3 from, Vec3 along, double by);

/// gm_vector_normalized_midway; null for opposite vectors.
inline Vec3 bisector(Vec3 a, Vec3 b) { return normalized(midpoint(normalized(a), normalized(b))); }

/// gm_vector_default_normal.
Vec3 defaultNormal(Vec3 v);

/// gm_vector_angle, gm_unitvector_angle and gm_vector_angle_at_plane.
double angleBetween(Vec3 a, Vec3 b);
inline double angleBetweenUnits(Vec3 a, Vec3 b) { return angleOfCosine(dot(a, b)); }
double angleInPlane(Vec3 v, Vec3 reference, Vec3 side);

/// The gm_vector_are_ and gm_vector_is_ tests, within an angle.
bool areParallel(Vec3 a, Vec3 b, double tolerance);
bool areOpposite(Vec3 a, Vec3 b, double tolerance);
bool arePerpendicular(Vec3 a, Vec3 b, double tolerance);
bool isHorizontal(Vec3 v, double tolerance);
bool isVertical(Vec3 v, double tolerance);

}  // namespace tervane

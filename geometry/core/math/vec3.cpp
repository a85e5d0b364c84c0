/*
 * Rotates, scales and moves vectors and measures their directions and angles. Vectors too short to
 * have a direction get a fixed answer instead of a division by nearly 0. Directions from
 * normalized() and heading() pass through snappedToAxis(), so nearly axis-parallel input gives
 * exact axes. The angle tests build on angleBetween(), the slope tests on horizontalRun(). Only
 * movedToward() and movedAlong() depend on the adjustable tolerances.
 */
#include "geometry/core/math/vec3.h"

#include "geometry/core/math/tolerances.h"

namespace tervane {
namespace {

constexpr double kOnAxis = 0.999999999999;
constexpr double kUnitLengthSlack = 1e-10;
constexpr double kNearlyVertical = 0.99;
// Short of a quarter turn, so that the tangent in the slope tests stays finite and not negative.
constexpr double kWidestSlopeTolerance = 1.539380400258997;
constexpr double kNoRunSquared = 1e-7;

Vec3 snappedToAxis(Vec3 unit) {
  if (std::abs(unit.x) > kOnAxis) return {std::copysign(1.0, unit.x), 0, 0};
  if (std::abs(unit.y) > kOnAxis) return {0, std::copysign(1.0, unit.y), 0};
  if (std::abs(unit.z) > kOnAxis) return {0, 0, std::copysign(1.0, unit.z)};
  return unit;
}

bool isSlopeTolerance(double tolerance) { return tolerance >= 0 && tolerance <= kWidestSlopeTolerance; }

// A tiny run is replaced by its square, which makes rounding noise beside a plumb line smaller still.
double horizontalRun(Vec3 v) {
  const double squared = lengthSquaredXy(v);
  // A run of 1e-4 counts as 1e-8, while one of 1e-3 stays as it is.
  return squared <= kNoRunSquared ? squared : std::sqrt(squared);
}

}  // namespace

Vec3 rotatedAboutX(Vec3 p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

Vec3 rotatedAboutY(Vec3 p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {p.x * c + p.z * s, p.y, p.z * c - p.x * s};
}

Vec3 rotatedAboutZ(Vec3 p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

Vec3 withLength(Vec3 v, double newLength) {
  if (isNull(v)) return v;
  const Vec3 scaled = v * newLength / length(v);
  // Snapping yields components of exactly 1, so it is right only when the wanted length is 1.
  return std::abs(newLength - 1) < kUnitLengthSlack ? snappedToAxis(scaled) : scaled;
}

Vec3 normalized(Vec3 v) { return isNull(v) ? v : snappedToAxis(v / length(v)); }

Vec3 unitCross(Vec3 a, Vec3 b) {
  const Vec3 product = cross(a, b);
  // Nearly parallel input gives a short product that is returned unscaled; callers cannot count on
  // a unit vector.
  return lengthSquared(product) < kNoLengthSquared ? product : normalized(product);
}

Heading heading(Vec3 from, Vec3 to) {
  const Vec3 way = to - from;
  if (lengthSquared(way) < kNoDistanceSquared) return {kAxisX, 0};
  const double wayLength = length(way);
  return {snappedToAxis(way / wayLength), wayLength};
}

Vec3 movedToward(Vec3 from, Vec3 toward, double by) {
  const double whole = distance(from, toward);
  // The test for 0 still prevents a division by 0 if the tolerance is set to 0.
  if (whole < tolerances().point || whole == 0) return from;
  return from + (toward - from) * by / whole;
}

Vec3 movedAlong(Vec3 from, Vec3 along, double by) {
  const double squared = lengthSquared(along);
  if (squared < tolerances().pointSquared || squared == 0) return from;
  return from + by * along / std::sqrt(squared);
}

Vec3 defaultNormal(Vec3 v) {
  const Vec3 unit = normalized(v);
  // Near the Z axis the cross product with Z would almost vanish, so Y stands in: straight up
  // gives (-1,0,0).
  if (std::abs(unit.z) > kNearlyVertical) return unitCross(unit, kAxisY);
  // The part of Z that is perpendicular to `unit`, hence the most upright normal; the X axis gives
  // (0,0,1).
  const Vec3 normal = unitCross(cross(unit, kAxisZ), unit);
  return normal.z < 0 ? -normal : normal;
}

double angleBetween(Vec3 a, Vec3 b) {
  // A vector without direction is thus parallel to everything and, at small tolerances,
  // perpendicular to nothing.
  if (lengthSquared(a) < kNoDistanceSquared || lengthSquared(b) < kNoDistanceSquared) return 0;
  const double cosine = dot(a, b) / (length(a) * length(b));
  return cosine <= -1 ? kPi : angleOfCosine(cosine);
}

double angleInPlane(Vec3 v, Vec3 reference, Vec3 side) {
  const Vec3 unit = normalized(v);
  const double angle = std::acos(std::clamp(dot(unit, reference), -1.0, 1.0));
  // `reference` and `side` must be perpendicular unit vectors. With X and Y, v = (0,-2,0) has an
  // arc cosine of a quarter turn but lies away from `side`, so the result is three quarters.
  return dot(unit, side) < 0 ? kTwoPi - angle : angle;
}

bool areParallel(Vec3 a, Vec3 b, double tolerance) {
  const double angle = angleBetween(a, b);
  return angle <= tolerance || angle >= kPi - tolerance;
}

bool areOpposite(Vec3 a, Vec3 b, double tolerance) { return angleBetween(a, b) >= kPi - tolerance; }

bool arePerpendicular(Vec3 a, Vec3 b, double tolerance) {
  return std::abs(angleBetween(a, b) - kHalfPi) <= tolerance;
}

bool isHorizontal(Vec3 v, double tolerance) {
  // Multiplying by the run instead of dividing by it lets a plumb vector through without a
  // division by 0. A zero vector passes both this test and isVertical().
  return isSlopeTolerance(tolerance) && horizontalRun(v) * std::tan(tolerance) >= std::abs(v.z);
}

bool isVertical(Vec3 v, double tolerance) {
  return isSlopeTolerance(tolerance) && std::abs(v.z) * std::tan(tolerance) >= horizontalRun(v);
}

}  // namespace tervane

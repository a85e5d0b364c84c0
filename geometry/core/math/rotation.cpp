#include "geometry/core/math/rotation.h"

#include <numbers>

#include "geometry/core/math/frame.h"

namespace tervane {
namespace {

constexpr double kHalfTurn = std::numbers::pi;
constexpr double kSameBelow = 0.0017453292519943296;
constexpr double kOppositeAbove = 3.139847324337799;
// Twice the sine of a rotation so near a half turn that noise would decide the direction of its axis.
constexpr double kNoTwist = 1e-3;

bool isSame(Vec3 a, Vec3 b) { return angleBetween(a, b) < kSameBelow; }
bool isOpposite(Vec3 a, Vec3 b) { return angleBetween(a, b) > kOppositeAbove; }

double signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  const double angle = angleBetween(from, to);
  return angleBetween(cross(from, axis), to) < kHalfTurn / 2 ? -angle : angle;
}

// Under a half turn every vector and its image add up to a multiple of the axis. The longest sum shows it
// best; the bisector of two nearly opposite vectors is only good for its sense.
AxisRotation halfTurn(const Frame& from, const Frame& to, Vec3 sense) {
  const Vec3 sum = std::max({from.x + to.x, from.y + to.y, from.z + to.z},
                            [](Vec3 a, Vec3 b) { return lengthSquared(a) < lengthSquared(b); });
  return {normalized(dot(sum, sense) < 0 ? -sum : sum), kHalfTurn};
}

}  // namespace

AxisRotation rotationBetween(Vec3 a1, Vec3 b1, Vec3 a2, Vec3 b2) {
  if (isSame(a1, a2)) return {a1, signedAngle(b1, b2, a1)};

  const Frame from = Frame::fromZx(kOrigin, b1, a1);
  const Frame to = Frame::fromZx(kOrigin, b2, a2);
  if (isOpposite(a1, a2)) {
    if (isSame(b1, b2)) return {b1, kHalfTurn};
    if (isOpposite(b1, b2)) return {from.y, kHalfTurn};
    return halfTurn(from, to, bisector(b1, b2));
  }
  if (isOpposite(b1, b2) || isOpposite(from.y, to.y)) return halfTurn(from, to, bisector(a1, a2));

  const Frame back = from * to.inverse().value_or(Frame());
  const Vec3 twist{back.z.y - back.y.z, back.x.z - back.z.x, back.y.x - back.x.y};
  if (length(twist) < kNoTwist) return halfTurn(from, to, bisector(a1, a2));

  const Vec3 axis = normalized(twist);
  const Vec3 across = defaultNormal(axis);
  return {axis, signedAngle(across, back.vectorToLocal(across), axis)};
}

}  // namespace tervane

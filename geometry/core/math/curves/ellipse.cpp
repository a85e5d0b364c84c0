/*
 * Computes points, tangents and curvature of an ellipse in space, working in coordinates along its
 * two axes. Points are found either by the direction of the outward normal or by the polar angle
 * about the centre, and these differ unless the radii are equal. The tangent searches repeatedly
 * ask for the point with a chosen normal and correct that normal from the line they get. The
 * inside test compares distances along a ray from the centre.
 */
#include "geometry/core/math/curves/ellipse.h"

#include "geometry/core/math/curves/arcs.h"

namespace tervane {
namespace {

constexpr double kQuarterPi = 0.7853981633974475;
constexpr double kThreeHalvesPi = 4.712388980384685;
constexpr double kNoCosine = 1e-7;
constexpr double kNoRatio = 1e-7;
constexpr double kNoCurvatureBase = 1e-14;
// A length in model units, not a share of the radius, so it weighs more on small ellipses.
constexpr double kBorderBand = 0.01;
constexpr int kTangentPointRounds = 500;
constexpr int kCommonTangentRounds = 20;

// `angle` brought into low..low + 2 pi by whole turns.
double wrapped(double angle, double low) {
  // Both ends of the range are kept: with low = -pi, neither -pi nor pi is moved.
  const double high = low + kTwoPi;
  if (angle > high) return angle - std::ceil((angle - high) / kTwoPi) * kTwoPi;
  return angle < low ? angle + std::ceil((low - angle) / kTwoPi) * kTwoPi : angle;
}

Vec3 offsetPoint(const PlaneEllipse& ellipse, double u, double v) {
  return ellipse.center + u * ellipse.axis1 + v * ellipse.axis2;
}

// Negative inside. The ellipse is symmetric, so the unsigned angle will do.
double radialExcess(const PlaneEllipse& ellipse, Vec3 p) {
  const Vec3 rim = ellipse.atPolarAngle(angleBetween(ellipse.axis1, direction(ellipse.center, p)));
  return distance(ellipse.center, p) - distance(ellipse.center, rim);
}

bool reachesOutside(const PlaneEllipse& inner, const PlaneEllipse& outer, double bearing) {
  for (const double aside : {0.0, kQuarterPi, -kQuarterPi}) {
    if (radialExcess(outer, inner.atPolarAngle(bearing + aside)) > kBorderBand) return true;
  }
  return false;
}

struct TangentAtAngle {
  EllipseTangent tangent;
  double normalAngle;
};

// One angle serves both ellipses, so the normals agree only if the axes of `a` and `b` point the
// same ways.
std::optional<EllipseTangent> pointsAtNormalAngle(const PlaneEllipse& a, const PlaneEllipse& b,
                                                  double angle) {
  const std::optional<Vec3> onA = a.atNormalAngle(angle), onB = b.atNormalAngle(angle);
  if (!onA || !onB) return std::nullopt;
  return EllipseTangent{*onA, *onB};
}

// Starts with the normal square to the line of centres, on `side` (-1 or 1) of its `bearing`, and turns it
// towards that line for as long as the connection between the two points with this normal asks for more.
std::optional<TangentAtAngle> outerTangent(const PlaneEllipse& a, const PlaneEllipse& b, double bearing,
                                           int side) {
  const double square = bearing + side * kHalfPi;
  const Vec3 across = normalized(std::cos(square) * a.axis1 + std::sin(square) * a.axis2);
  TangentAtAngle found{{}, square};
  for (int round = 0; round < kCommonTangentRounds; ++round) {
    const std::optional<EllipseTangent> points = pointsAtNormalAngle(a, b, found.normalAngle);
    if (!points) return std::nullopt;
    found.tangent = *points;
    const double lean = angleBetween(across, direction(points->onA, points->onB)) - kHalfPi;
    // `lean` is the whole turn away from `square`, not an addition to the last one. On side 1 a
    // lean of 0.1 gives square - 0.1. A proposal no nearer the line of centres ends the loop, with
    // the stored points still matching `normalAngle`.
    const double next = square - side * lean;
    if (side * next >= side * found.normalAngle) break;
    found.normalAngle = next;
  }
  return found;
}

}  // namespace

PlaneEllipse PlaneEllipse::fromAxisEnds(Vec3 center, Vec3 end1, Vec3 end2) {
  const Heading first = heading(center, end1), second = heading(center, end2);
  return {center, first.unit, second.unit, first.distance, second.distance};
}

std::optional<Vec3> PlaneEllipse::atNormalAngle(double angle) const {
  angle = wrapped(angle, -kPi);
  const double size = std::abs(angle);
  // Near the axes the tangent vanishes or blows up, so the vertices are returned directly.
  if (size < kTenthDegree) return offsetPoint(*this, radius1, 0);
  if (std::abs(size - kPi) < kTenthDegree) return offsetPoint(*this, -radius1, 0);
  if (std::abs(size - kHalfPi) < kTenthDegree) return offsetPoint(*this, 0, angle < 0 ? -radius2 : radius2);

  const double aa = radius1 * radius1, bb = radius2 * radius2, slope = std::tan(angle);
  // The normal at (u, v) runs along (u / aa, v / bb), so v = slope * u * bb / aa, put into the
  // ellipse equation. Radii 2 and 1 at 45 degrees: uu = 1 / (1/16 + 1/4) = 3.2, u = 1.79, v =
  // 0.45.
  const double uu = 1 / (slope * slope * bb / (aa * aa) + 1 / aa);
  const double u = std::sqrt(uu);
  if (!(uu > 0) || u > radius1) return std::nullopt;
  const double v = std::sqrt(std::max(0.0, 1 - uu / aa) * bb);
  return offsetPoint(*this, size > kHalfPi ? -u : u, angle < 0 ? -v : v);
}

std::optional<Vec3> PlaneEllipse::withNormal(Vec3 normal) const {
  return atNormalAngle(angleFromAxis(axis1, axis2, normal));
}

Vec3 PlaneEllipse::atPolarAngle(double angle) const {
  double parameter = angle;
  if (std::abs(std::cos(angle)) >= kNoCosine) {
    // atan2 keeps an ellipse that is seen edge on finite.
    parameter = std::atan2(std::tan(angle) * radius1, radius2);
    const double signedAngle = wrapped(angle, -kPi);
    // The arc tangent covers only the half with positive u, so angles beyond a quarter turn need
    // another half turn. Radii 2 and 1 at 45 degrees give parameter 63.4, at 135 degrees 116.6.
    if (std::abs(signedAngle) > kHalfPi) parameter += std::copysign(kPi, signedAngle);
  }
  return offsetPoint(*this, radius1 * std::cos(parameter), radius2 * std::sin(parameter));
}

Vec3 PlaneEllipse::tangentPoint(Vec3 outside, Vec3 guess) const {
  const Vec3 radial = direction(center, guess);
  Vec3 sight = direction(outside, guess);
  if (areParallel(radial, sight, kHalfDegree)) return guess;

  // Fixed before the loop, this keeps `outwards` on the side of the first guess, which thereby
  // selects one of the two tangents.
  const Vec3 planeNormal = unitCross(radial, sight);
  for (int round = 0; round < kTangentPointRounds; ++round) {
    const Vec3 outwards = unitCross(sight, planeNormal);
    guess = withNormal(outwards).value_or(guess);
    sight = direction(outside, guess);
    // `outwards` is square to the previous sight line, so this stops once a round turns the line
    // by less than half a degree.
    if (std::abs(angleBetween(sight, outwards) - kHalfPi) < kHalfDegree) break;
  }
  return guess;
}

PlaneEllipse::Side PlaneEllipse::sideOf(Vec3 p) const {
  const double excess = radialExcess(*this, p);
  // The band lies wholly outside the rim: an excess of -0.001 is inside, 0.005 on the border.
  if (excess < 0) return kInside;
  return excess <= kBorderBand ? kOnBorder : kOutside;
}

std::optional<CommonTangents> commonTangents(const PlaneEllipse& a, const PlaneEllipse& b) {
  const Vec3 toB = direction(a.center, b.center);
  const double offAxis = angleBetween(a.axis1, toB);
  const double bearing = angleBetween(a.axis2, toB) > kHalfPi ? -offAxis : offAxis;
  if (!reachesOutside(b, a, bearing)) return std::nullopt;

  const std::optional<TangentAtAngle> first = outerTangent(a, b, bearing, -1);
  if (!first) return std::nullopt;
  if (std::abs(offAxis - kHalfPi) < kHalfDegree) {
    // With the centres along axis2, the figure is symmetric about that axis, and mirroring turns a
    // normal at 10 degrees into one at 170.
    const std::optional<EllipseTangent> mirrored = pointsAtNormalAngle(a, b, kPi - first->normalAngle);
    if (!mirrored) return std::nullopt;
    return CommonTangents{first->tangent, *mirrored};
  }

  const std::optional<TangentAtAngle> second = outerTangent(a, b, bearing, 1);
  // The two normals start a half turn apart and close in on the bearing from either side; once
  // they have passed each other there is no valid pair.
  if (!second || first->normalAngle > second->normalAngle) return std::nullopt;
  return CommonTangents{first->tangent, second->tangent};
}

double ellipseParameterAngle(double polarAngle, double ratio) {
  if (ratio < kNoRatio || std::abs(std::cos(polarAngle)) < kNoCosine) return polarAngle;
  // `ratio` is the second radius over the first. At 225 degrees with ratio 0.5 the arc tangent
  // gives 63.4, and the half turn added below makes it 243.4.
  const double parameter = std::atan(std::tan(polarAngle) / ratio);
  const double positiveAngle = wrapped(polarAngle, 0);
  if (positiveAngle > kThreeHalvesPi) return parameter + kTwoPi;
  return positiveAngle > kHalfPi ? parameter + kPi : parameter;
}

double ellipseCurvatureRadius(double radius1, double radius2, double parameterAngle) {
  const double across = radius2 * std::cos(parameterAngle), along = radius1 * std::sin(parameterAngle);
  const double base = across * across + along * along;
  // Radii 2 and 1 give 1 / 2 = 0.5 at parameter 0 and 8 / 2 = 4 at a quarter turn. A vanishing
  // base returns 0 before the division.
  return base < kNoCurvatureBase ? 0 : base * std::sqrt(base) / (radius1 * radius2);
}

}  // namespace tervane

#pragma once

#include <cmath>

namespace tervane {

// Stored models and the tests of view cases depend on these digits, which stop short of the true values.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kHalfPi = 1.570796326794895;
inline constexpr double kTenthDegree = 0.0017453292519943279;
inline constexpr double kHalfDegree = 0.008726646259971639;
inline constexpr double kOneDegree = 0.017453292519943278;
inline constexpr double kDegreesPerRadian = 180 / kPi;
inline constexpr double kFullTurnDegrees = 360;

// The true values, where nothing stored depends on the digits.
inline constexpr double kExactOneDegree = 0.017453292519943295;
inline constexpr double kExactDegreesPerRadian = 57.29577951308232;

/// acos for a cosine that rounding may have pushed past 1 or -1.
inline double angleOfCosine(double cosine) {
  if (cosine > 1) return 0;
  return cosine < -1 ? kPi : std::acos(cosine);
}

/// a - b, brought towards -pi..pi by at most one turn.
constexpr double angleDifference(double a, double b) {
  const double difference = a - b;
  if (difference < -kPi) return difference + kTwoPi;
  return difference > kPi ? difference - kTwoPi : difference;
}

/// a + b, taken back by one turn if `b` carried it past pi or -pi.
constexpr double angleSum(double a, double b) {
  const double sum = a + b;
  if (b > 0) return sum > kPi ? sum - kTwoPi : sum;
  return sum < -kPi ? sum + kTwoPi : sum;
}

}  // namespace tervane

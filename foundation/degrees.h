#pragma once

#include <cmath>

namespace tervane {

/// The trigonometric functions that formulas offer, which take and give angles in degrees, in the order of
/// their codes.
enum class DegreeFunction { kSin, kCos, kTan, kArcSin, kArcCos, kArcTan };

/// `function` of `x`. An arc sine or cosine of a value beyond 1 gives the angle of 1 (90 and 0), one below -1
/// that of -1 as a positive angle (270 and 180).
inline double ofDegrees(DegreeFunction function, double x) {
  constexpr double kRadiansPerDegree = 0.017453292519943295;
  constexpr double kDegreesPerRadian = 57.29577951308232;
  switch (function) {
    case DegreeFunction::kSin: return std::sin(x * kRadiansPerDegree);
    case DegreeFunction::kCos: return std::cos(x * kRadiansPerDegree);
    case DegreeFunction::kTan: return std::tan(x * kRadiansPerDegree);
    case DegreeFunction::kArcSin: return x > 1 ? 90 : x < -1 ? 270 : std::asin(x) * kDegreesPerRadian;
    case DegreeFunction::kArcCos: return x > 1 ? 0 : x < -1 ? 180 : std::acos(x) * kDegreesPerRadian;
    case DegreeFunction::kArcTan: return std::atan(x) * kDegreesPerRadian;
  }
  return x;
}

}  // namespace tervane

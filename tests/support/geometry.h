#pragma once

// What geometry tests share. Of the library's inner headers they may use what is inline: the arithmetic of
// Vec3 and Frame, OwnedModel, nodesOf() and vectorOf().

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "geometry/core/math/frame.h"
#include "geometry/core/nodes/node.h"
#include "tervane/geometry/module.h"

namespace tervane {

inline std::ostream& operator<<(std::ostream& out, Vec3 v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

namespace test {

inline testing::AssertionResult isNear(Vec3 actual, Vec3 expected, double tolerance = 1e-9) {
  if (length(actual - expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " is not " << expected;
}

inline Vec3 unit(Vec3 v) { return v / length(v); }

/// Random values that are the same on every build.
class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}

  double between(double low, double high) { return low + (high - low) * (engine_() / 4294967296.0); }
  int below(int limit) { return static_cast<int>(engine_() % limit); }
  Vec3 point(double reach = 1000) {
    return {between(-reach, reach), between(-reach, reach), between(-reach, reach)};
  }
  Vec3 direction() { return unit(point()); }

  /// Orthonormal and right-handed.
  Frame frame() {
    const Vec3 z = direction();
    const Vec3 x = unit(cross(z, direction()));
    return {point(), x, cross(z, x), z};
  }

 private:
  std::mt19937 engine_;
};

/// Collects the geometry module's warnings, and restores the module's settings when it ends.
class GeometryWarnings {
 public:
  GeometryWarnings() {
    last_[0] = '\0';
    count_ = 0;
    // No allocation here: a test may have made them fail.
    gm_set_warning_callback_fnc([](const char* message) {
      last_[std::string_view(message).copy(last_, sizeof last_ - 1)] = '\0';
      ++count_;
    });
  }
  ~GeometryWarnings() { gm_module_init(); }

  std::string last() const { return last_; }
  int count() const { return count_; }

 private:
  static inline char last_[200];
  static inline int count_;
};

}  // namespace test
}  // namespace tervane

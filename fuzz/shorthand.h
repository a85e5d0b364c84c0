#pragma once

// The input of the geometry targets. Raw bytes would hardly ever spell a whole run, so each value is one
// byte: a number that is odd for geometry, a small whole number, or an escape before the eight bytes of any
// double.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>

#include "geometry/core/math/vec3.h"

namespace tervane::fuzz {

using Limits = std::numeric_limits<double>;
inline constexpr double kOddValues[] = {Limits::quiet_NaN(),
                                        Limits::infinity(),
                                        -Limits::infinity(),
                                        Limits::max(),
                                        -1e300,
                                        1e18,
                                        3e9,
                                        40000,
                                        1e-300,
                                        1e-5,
                                        1e-4,
                                        -0.1,
                                        0.5,
                                        kHalfPi,
                                        kPi,
                                        kTwoPi};

class Shorthand {
 public:
  Shorthand(const uint8_t* bytes, size_t size) : rest_(bytes, size) {}

  bool atEnd() const { return rest_.empty(); }

  /// Zeros past the end.
  template <class Value>
  Value take() {
    Value value{};
    const size_t size = std::min(sizeof value, rest_.size());
    if (size > 0) std::memcpy(&value, rest_.data(), size);
    rest_ = rest_.subspan(size);
    return value;
  }

  /// An odd value, a whole number from -127 to 126, or any double.
  double value() {
    const uint8_t code = take<uint8_t>();
    if (code < std::size(kOddValues)) return kOddValues[code];
    return code == kEscape ? take<double>() : code - kZero;
  }
  Vec3 point() { return {value(), value(), value()}; }

  static constexpr uint8_t kEscape = 0xff;

 private:
  static constexpr uint8_t kZero = 0x80;

  std::span<const uint8_t> rest_;
};

/// Ends the run so that the fuzzer keeps the input, and tells which law it broke.
inline void require(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "law broken at %s:%d\n", file, line);
  std::abort();
}

}  // namespace tervane::fuzz

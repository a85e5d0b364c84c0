/*
 * Checks roundTo against a table: it takes the floor of the value plus one half, clamps that to
 * the range of the target type and turns NaN into 0.
 */
#include "foundation/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tervane::test {
namespace {

TEST(Numeric, RoundingTakesHalvesUpwardsAndStopsAtTheLimits) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    int32_t wide;
    int16_t narrow;
  } cases[] = {
      {0.0, 0, 0},
      {0.49999999999999994, 1, 1},  // adding the half rounds up first
      {0.5, 1, 1},
      {2.5, 3, 3},
      {-0.5, 0, 0},
      {-0.51, -1, -1},
      {-2.5, -2, -2},
      {-2.6, -3, -3},
      {32767.4, 32767, 32767},
      {32767.5, 32768, INT16_MAX},
      {-32768.5, -32768, INT16_MIN},
      {-32769.6, -32770, INT16_MIN},
      {1e300, INT32_MAX, INT16_MAX},
      {-1e300, INT32_MIN, INT16_MIN},
      {kNaN, 0, 0},
  };
  for (const auto& [value, wide, narrow] : cases) {
    EXPECT_EQ(roundTo(value), wide) << value;
    EXPECT_EQ(roundTo<int16_t>(value), narrow) << value;
    // truncateTo has to clamp and to map NaN to 0 as well, or this would fail for the 1e300 and
    // NaN rows.
    EXPECT_EQ(roundTo(value), truncateTo(std::floor(value + 0.5))) << value;
  }
  // Holds at compile time, so roundTo must stay constexpr.
  static_assert(roundTo<int16_t>(-1.5) == -1 && roundTo<uint8_t>(254.5) == 255 && roundTo<uint8_t>(-3) == 0);
}

}  // namespace
}  // namespace tervane::test

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "geometry/core/polygons/areas/arrangement.h"
#include "tests/support/polygons.h"

namespace tervane::test {
namespace {

// So many long strips lie side by side that the sweep gives up and the tree finds the pairs, after the sweep
// found some of them already: each crossing becomes one junction, as though the tree had found them all.
TEST(Arrangement, NumbersEachCrossingOnceWhenTheTreeTakesOverFromTheSweep) {
  constexpr int kStrips = 300;
  Arrangement arrangement;
  for (int i = 0; i < kStrips; ++i)
    arrangement.add(rectangleXy(0, 2 * i, 1000, 2 * i + 1), Turning::kCounterClockwise);
  arrangement.add(rectangleXy(100, -1, 200, 2 * kStrips), Turning::kCounterClockwise);
  ASSERT_TRUE(arrangement.resolve());

  // Both sides of the cutter cross each side of each strip.
  EXPECT_EQ(arrangement.junctionLimit(), 4 * (kStrips + 1) + 2 * 2 * kStrips);
  EXPECT_EQ(arrangement.edges().size(), 3 * 2 * kStrips + 2 * kStrips + 2 * (2 * kStrips + 1) + 2);
  std::set<uint32_t> used;
  for (const Arrangement::Edge& edge : arrangement.edges()) {
    used.insert(edge.from);
    used.insert(edge.to);
  }
  EXPECT_EQ(used.size(), arrangement.junctionLimit());
  std::set<std::tuple<double, double>> places;
  for (const uint32_t junction : used) places.emplace(arrangement.at(junction).x, arrangement.at(junction).y);
  EXPECT_EQ(places.size(), used.size());
}

}  // namespace
}  // namespace tervane::test

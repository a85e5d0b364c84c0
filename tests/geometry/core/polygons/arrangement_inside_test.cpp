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

using Segment = std::tuple<double, double, double, double>;

std::multiset<Segment> segmentsOf(const Arrangement& arrangement) {
  std::multiset<Segment> segments;
  for (const Arrangement::Edge& edge : arrangement.edges()) {
    const Vec3 from = arrangement.at(edge.from), to = arrangement.at(edge.to);
    segments.emplace(from.x, from.y, to.x, to.y);
  }
  return segments;
}

// An outline of one corner is an edge without length. A pass that cuts the other edges, and merges no
// junctions, drops it while it copies the edges that it leaves as they were.
TEST(Arrangement, DropsAnEdgeWithoutLengthAmongTheEdgesThatStay) {
  const Vec3 lone[] = {{10, 10, 0}};
  for (const bool loneFirst : {false, true}) {
    Arrangement plain, withLone;
    if (loneFirst) withLone.add(lone, Turning::kCounterClockwise);
    for (Arrangement* arrangement : {&plain, &withLone}) {
      arrangement->add(rectangleXy(0, 0, 2, 2), Turning::kCounterClockwise);
      arrangement->add(rectangleXy(1, 1, 3, 3), Turning::kCounterClockwise);
    }
    if (!loneFirst) withLone.add(lone, Turning::kCounterClockwise);
    ASSERT_TRUE(plain.resolve());
    ASSERT_TRUE(withLone.resolve());
    EXPECT_EQ(plain.edges().size(), 12u);
    EXPECT_EQ(segmentsOf(withLone), segmentsOf(plain)) << loneFirst;
  }
}

}  // namespace
}  // namespace tervane::test

#include <gtest/gtest.h>

#include <thread>

#include "geometry/core/polygons/areas/boundary_tracer.h"
#include "tests/support/polygons.h"

namespace tervane::test {
namespace {

// A thread keeps the tracer's lists from one tracing for the next. A tracing that fails half way leaves
// marks in them, and a later one on the same thread must come out as it would on a fresh thread.
TEST(BoundaryTracer, TracesAfterAFailedTracingAsOnAFreshThread) {
  Arrangement large, small;
  large.add(rectangleXy(0, 0, 10, 10), Turning::kCounterClockwise);
  large.add(rectangleXy(5, 5, 15, 15), Turning::kCounterClockwise);
  small.add(rectangleXy(0, 0, 2, 1), Turning::kCounterClockwise);
  ASSERT_TRUE(large.resolve());
  ASSERT_TRUE(small.resolve());
  const std::span<const Arrangement::Edge> open = large.edges().first(3), closed = small.edges();

  std::optional<PlanarAreas> fresh;
  std::thread([&] { fresh = traceAreas(small, closed, Pinches::kFollowOutlines); }).join();
  ASSERT_TRUE(fresh.has_value());
  ASSERT_EQ(fresh->size(), 1u);
  EXPECT_EQ(fresh->front().border.size(), 4u);

  for (const Pinches pinches : {Pinches::kFollowOutlines, Pinches::kSeparate}) {
    EXPECT_FALSE(traceAreas(large, open, pinches).has_value());
    const std::optional<PlanarAreas> after = traceAreas(small, closed, Pinches::kFollowOutlines);
    ASSERT_TRUE(after.has_value());
    ASSERT_EQ(after->size(), 1u);
    EXPECT_EQ(after->front().border, fresh->front().border);
    EXPECT_TRUE(after->front().holes.empty());
  }
}

}  // namespace
}  // namespace tervane::test

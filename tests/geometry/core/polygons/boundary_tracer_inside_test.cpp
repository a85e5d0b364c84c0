#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "geometry/core/polygons/areas/boundary_tracer.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/polygons.h"

namespace tervane::test {
namespace {

/// Two overlapping squares, and a small rectangle whose lists fit in theirs.
class BoundaryTracer : public ::testing::Test {
 protected:
  void SetUp() override {
    large.add(rectangleXy(0, 0, 10, 10), Turning::kCounterClockwise);
    large.add(rectangleXy(5, 5, 15, 15), Turning::kCounterClockwise);
    small.add(rectangleXy(0, 0, 2, 1), Turning::kCounterClockwise);
    ASSERT_TRUE(large.resolve());
    ASSERT_TRUE(small.resolve());
  }

  Arrangement large, small;
};

// A thread keeps the tracer's lists from one tracing for the next. A tracing that fails half way leaves
// marks in them, and a later one on the same thread must come out as it would on a fresh thread.
TEST_F(BoundaryTracer, TracesAfterAFailedTracingAsOnAFreshThread) {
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

// A tracing that runs out of memory while it sets up its lists must still hand the thread's kept lists back:
// the tracings after it need no more allocations than before it.
TEST_F(BoundaryTracer, KeepsTheThreadsListsAfterRunningOutOfMemoryInTheSetUp) {
  std::thread([&] {
    const auto traces = [&](const Arrangement& arrangement) {
      try {
        return traceAreas(arrangement, arrangement.edges(), Pinches::kFollowOutlines).has_value();
      } catch (const std::bad_alloc&) {
        return false;
      }
    };
    ASSERT_TRUE(traces(small));
    // The fewest allocations with which the small one traces on lists that the thread kept.
    int fewest = 0;
    for (;; ++fewest) {
      const AllocationFailure failure(fewest, AllocationFailure::kOnlyThatOne);
      const bool traced = traces(small);
      if (!failure.happened()) {
        ASSERT_TRUE(traced);
        break;
      }
    }
    {
      // The large one's lists do not fit in the kept ones, so its first allocation is in the set-up.
      const AllocationFailure failure(0, AllocationFailure::kOnlyThatOne);
      EXPECT_FALSE(traces(large));
      EXPECT_TRUE(failure.happened());
    }
    ASSERT_TRUE(traces(large));
    const AllocationFailure failure(fewest, AllocationFailure::kOnlyThatOne);
    EXPECT_TRUE(traces(small));
    EXPECT_FALSE(failure.happened());
  }).join();
}

}  // namespace
}  // namespace tervane::test

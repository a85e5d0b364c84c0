/*
 * Appends to six array classes while allocations are made to fail, and checks that a MemoryWatch
 * reports running out in exactly those runs where an allocation did fail.
 */
#include <gtest/gtest.h>

#include "geometry/core/status.h"
#include "tervane/geometry/connection_point.h"
#include "tervane/geometry/double_array.h"
#include "tervane/geometry/model_array.h"
#include "tervane/geometry/poly_area.h"
#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

TEST(MemoryWatch, SeesEveryAppendToAnArrayClassThatFails) {
  failEachAllocation(
      [] {
        // Made before the arrays, so that it covers every append below.
        const MemoryWatch memory;
        CGmPointArray points;
        points.append(CGmPoint(1, 2, 3));
        CGmDoubleArray().append(1.0);
        CGmPointArrayArray().append(points);
        CGmPolyAreaArray().addBorderArea(points);
        CGmConnectionPointArray().append(CGmConnectionPoint());
        CGmModelArray().append(CGmModel());
        return memory.ranOut();
      },
      [](bool ranOut, bool failed) { EXPECT_EQ(ranOut, failed); });
}

}  // namespace
}  // namespace tervane::test

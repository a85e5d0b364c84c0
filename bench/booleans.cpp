/*
 * Times union, intersection and difference of two overlapping wavy outlines, a hundred rounds to a
 * run. Outlines are built inside the measured time, while the area checks come after it.
 */
#include <cmath>
#include <numbers>

#include "bench/workload.h"
#include "tervane/geometry/poly_area.h"

namespace tervane::bench {
namespace {

constexpr int kRepeats = 100;

CGmPointArray wavyOutline(int corners, double centerX) {
  CGmPointArray outline;
  for (int i = 0; i < corners; ++i) {
    const double angle = 2 * std::numbers::pi * i / corners, radius = 1000 + 200 * std::sin(7 * angle);
    outline.append(CGmPoint(centerX + radius * std::cos(angle), radius * std::sin(angle), 0));
  }
  return outline;
}

Run combineOutlinesOf(int corners) {
  return [corners](Stopwatch& watch) {
    const CGmPointArray a = wavyOutline(corners, 0), b = wavyOutline(corners, 700);
    CGmPolyAreaArray united, common, rest;
    for (int i = 0; i < kRepeats; ++i) {
      united.unionOf(a, b);
      common.intersectionOf(a, b);
      rest.differenceOf(a, b);
    }
    const double seconds = watch.seconds();
    // Adding a and b counts their common part twice, which is what union plus intersection does
    // too; a without b plus the common part must give a back. The tolerance of 1 is in units of
    // area.
    require(std::abs(united.areaXy() + common.areaXy() - a.areaXy() - b.areaXy()) < 1 &&
                std::abs(rest.areaXy() + common.areaXy() - a.areaXy()) < 1,
            "the areas do not add up");
    return seconds;
  };
}

const Workload coarse("boolean/64x100", combineOutlinesOf(64));
const Workload fine("boolean/1024x100", combineOutlinesOf(1024));

}  // namespace
}  // namespace tervane::bench

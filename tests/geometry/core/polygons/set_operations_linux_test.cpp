/*
 * Compares the set operations and the overlap area with the Clipper library on random polygons.
 * Each operand is converted to Clipper's integer paths and the same operation is run on both
 * sides. The symmetric difference of the two results must then have almost no area, which also
 * catches regions of the right size in the wrong place. The permitted difference depends on the
 * kind of polygon.
 */
#include <polyclipping/clipper.hpp>

#include "tervane/geometry/polygon_overlap.h"
#include "tervane/geometry/triangulation.h"
#include "tests/support/polygons.h"

namespace tervane::test {
namespace {

using ClipperLib::ClipType;
using ClipperLib::Paths;

// Clipper itself turns a path the wrong way round about once in 80,000 operations; these rounds meet no such
// case.
constexpr int kRounds = 400;
// Clipper works on integers, so coordinates are rounded to steps of 1e-8; areas come back
// multiplied by the square of this.
constexpr double kScale = 1e8;
constexpr ClipType kOperations[] = {ClipperLib::ctUnion, ClipperLib::ctIntersection,
                                    ClipperLib::ctDifference};

// Snapping within the point tolerance moves every edge a little.
double slackFor(RandomPolygons::Kind kind) { return kind == RandomPolygons::kNearGrid ? 2e-3 : 1e-4; }

Paths clip(ClipType operation, const Paths& a, const Paths& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  clipper.AddPaths(b, ClipperLib::ptClip, true);
  Paths result;
  // With the non-zero rule, a part that a tangled outline winds round twice is still filled.
  clipper.Execute(operation, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return result;
}

Paths pathsOf(const CGmPointArray& outline) {
  Paths paths(1);
  for (const Vec3& p : pointsOf(outline))
    paths[0].emplace_back(std::llround(p.x * kScale), std::llround(p.y * kScale));
  return paths;
}

Paths pathsOf(const CGmPolyArea& area) {
  Paths paths = pathsOf(area.border());
  // Holes are cut out one at a time, so their direction does not matter. Added as plain paths, a
  // hole wound like the border would have winding number 2 and stay filled.
  for (int i = 0; i < area.holes().length(); ++i)
    paths = clip(ClipperLib::ctDifference, paths, pathsOf(area.holes()[i]));
  return paths;
}

Paths pathsOf(const CGmPolyAreaArray& areas) {
  Paths paths;
  for (int i = 0; i < areas.length(); ++i) paths = clip(ClipperLib::ctUnion, paths, pathsOf(areas[i]));
  return paths;
}

double areaOf(const Paths& paths) {
  double area = 0;
  // Clipper gives the holes in its results a negative area, so the plain sum is the net area.
  for (const ClipperLib::Path& path : paths) area += ClipperLib::Area(path) / (kScale * kScale);
  return area;
}

CGmPolyAreaArray::retValue unite(CGmPolyAreaArray& result, const CGmPolyAreaArray& a,
                                 const CGmPolyAreaArray& b) {
  // The union of lists takes a single list, so both are joined first. For lists this overload is
  // preferred to the template below.
  CGmPolyAreaArray both = a;
  both.append(b);
  return result.unionOf(both);
}
template <class Operand>
CGmPolyAreaArray::retValue unite(CGmPolyAreaArray& result, const Operand& a, const Operand& b) {
  return result.unionOf(a, b);
}

template <class Draw>
void expectSameRegionsAsClipper(int rounds, Draw draw) {
  for (const RandomPolygons::Kind kind : kAllPolygonKinds) {
    RandomPolygons random(kind);
    for (int round = 0; round < rounds; ++round) {
      const auto a = draw(random), b = draw(random);
      for (const ClipType operation : kOperations) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << kind << ", round " << round << ", operation " << operation);
        CGmPolyAreaArray result;
        // A failed assertion leaves this function, so the first mismatch also ends the remaining
        // rounds and kinds.
        ASSERT_EQ(operation == ClipperLib::ctUnion          ? unite(result, a, b)
                  : operation == ClipperLib::ctIntersection ? result.intersectionOf(a, b)
                                                            : result.differenceOf(a, b),
                  CGmPolyAreaArray::ok);
        const Paths expected = clip(operation, pathsOf(a), pathsOf(b));
        ASSERT_NEAR(areaOf(clip(ClipperLib::ctXor, pathsOf(result), expected)), 0, slackFor(kind));
        // The class's own area is checked for outlines under each operation, but for areas and
        // lists only after an intersection.
        if (std::is_same_v<decltype(a), const CGmPointArray> || operation == ClipperLib::ctIntersection) {
          ASSERT_NEAR(result.areaXy(), areaOf(expected), slackFor(kind));
        }
      }
    }
  }
}

TEST(AgainstClipper, Outlines) {
  expectSameRegionsAsClipper(kRounds, [](RandomPolygons& random) { return arrayOf(random.any()); });
}

TEST(AgainstClipper, AreasWithHoles) {
  expectSameRegionsAsClipper(kRounds / 4, [](RandomPolygons& random) { return random.area(); });
}

TEST(AgainstClipper, ListsOfAreas) {
  expectSameRegionsAsClipper(kRounds / 8, [](RandomPolygons& random) { return random.areas(); });
}

TEST(AgainstClipper, OverlapArea) {
  for (const RandomPolygons::Kind kind : kAllPolygonKinds) {
    RandomPolygons random(kind);
    for (int round = 0; round < kRounds; ++round) {
      const Points a = random.simple(), b = random.simple();
      const double area = gm_poly_unionarea_xy(flatPoints(a), countOf(a), flatPoints(b), countOf(b));
      // The function returns area and status through the same double. Only polygons near the grid
      // may be refused as unusable; for the other kinds that status is compared as an area and
      // fails.
      if (kind == RandomPolygons::kNearGrid && area == double{GM_POLYGON_UNUSABLE}) continue;
      EXPECT_NEAR(area, areaOf(clip(ClipperLib::ctIntersection, pathsOf(arrayOf(a)), pathsOf(arrayOf(b)))),
                  slackFor(kind))
          << "kind " << kind << ", round " << round;
    }
  }
}

}  // namespace
}  // namespace tervane::test

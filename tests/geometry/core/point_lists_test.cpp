/*
 * Checks polygon and polyline operations on point arrays, and the planar faces built from them,
 * against answers worked out by hand or by a slower independent method. The small helpers turn
 * literal corner lists into arrays and compare results point by point. The face tests write into a
 * model and reduce its nodes to area, drawn length and largest corner count, so they don't depend
 * on how a polygon is cut up. Several tests pass one array as both source and destination, or
 * reuse outputs from an earlier call, so the order of statements within a test matters.
 */
#include "geometry/core/classes/conversions.h"
#include "tervane/geometry.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

using Points = std::vector<Vec3>;

CGmPointArray arrayOf(const Points& points) {
  CGmPointArray array;
  appendPoints(array, points);
  return array;
}

// The size check comes first because the loop indexes expected by positions in actual. A mismatch
// reports the index of the first differing point.
testing::AssertionResult holds(std::span<const Vec3> actual, const Points& expected) {
  if (actual.size() != expected.size()) return testing::AssertionFailure() << actual.size() << " points";
  for (size_t i = 0; i < actual.size(); ++i) {
    if (auto same = isNear(actual[i], expected[i]); !same) return same << " at " << i;
  }
  return testing::AssertionSuccess();
}

// Corners run counterclockwise from the lower left; the orientation and area signs expected below
// rely on that.
CGmPointArray squareAt(double x, double y, double side = 1) {
  return arrayOf({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

// A 30 by 20 block with a 10 by 10 notch open at the top, counterclockwise. Its area is 600 - 100
// = 500 and its outline is 120 long, numbers the face tests use directly.
const Points kShapeU = {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};

TEST(PointLists, AreaAndOrientationSurviveMapCoordinates) {
  // Products of these coordinates are near 1.7e20, far beyond the 2^53 up to which doubles hold
  // every integer, so summing raw products would lose the area of 10000. The exact comparison
  // passes only if that rounding is avoided.
  CGmPointArray square = squareAt(6.7e9 + 0.25, 2.5e10 + 0.5, 100);
  EXPECT_EQ(square.areaXy(), 1e4);
  // Orientation has the opposite sign to the signed area: counterclockwise gives -1 here, and the
  // reversed square gives 1 with an area of -1e4.
  EXPECT_EQ(square.polygonOrientation(), -1);
  square.swapOrder();
  EXPECT_EQ(gm_poly_signed_area_xy(square.arrayPtr(), 4), -1e4);
  EXPECT_EQ(square.polygonOrientation(), 1);
}

TEST(PointLists, InsideTestMatchesTheSumOfAngles) {
  Random random;
  for (int round = 0; round < 200; ++round) {
    Points corners(3 + random.below(6));
    // Corners on a coarse integer grid make repeated points, self-crossings and collinear edges
    // frequent, while the random heights must not affect an XY test.
    for (Vec3& p : corners) p = {1.0 * random.below(5), 1.0 * random.below(5), random.between(-9, 9)};
    const CGmPointArray polygon = arrayOf(corners);
    for (int sample = 0; sample < 30; ++sample) {
      const Vec3 p{random.below(11) / 2.0 - 0.5, random.below(11) / 2.0 - 0.5};
      double sum = 0;
      bool onBorder = false;
      for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3 a = corners[i] - p, b = corners[(i + 1) % corners.size()] - p;
        // Samples lie on a half-unit grid, so these products are exact and comparing with zero is
        // reliable. A zero cross product puts p on the edge's line, and a dot product of at most
        // zero puts it between the ends.
        onBorder |= crossXy(a, b) == 0 && dotXy(a, b) <= 0;
        sum += gm_angle_diff(gm_direction_angle_xy(kOrigin.data(), b.data()),
                             gm_direction_angle_xy(kOrigin.data(), a.data()));
      }
      // The angles add up to a multiple of a full turn, so any nonzero winding counts as inside,
      // even in self-crossing polygons. The border is tested first because the angle sum is
      // ambiguous there. Codes are 0 outside, 1 border, 2 inside.
      ASSERT_EQ(polygon.pointInsideXy(toPoint(p)), onBorder ? 1 : std::abs(sum) > kPi ? 2 : 0) << round << p;
    }
  }
  // The border has a tolerance: 5e-6 beyond the edge still counts as on it, 2e-5 does not. A NaN
  // coordinate gives outside.
  EXPECT_EQ(squareAt(0, 0).pointInsideXy({1 + 5e-6, 0.5, 0}), 1);
  EXPECT_EQ(squareAt(0, 0).pointInsideXy({1 + 2e-5, 0.5, 0}), 0);
  EXPECT_EQ(squareAt(0, 0).pointInsideXy({NAN, 0.5, 0}), 0);
}

TEST(PointLists, OverlapCountsTouchingAndNesting) {
  const CGmPointArray u = arrayOf(kShapeU);
  EXPECT_TRUE(u.isOverlapping(squareAt(30, 5)));
  EXPECT_TRUE(u.isOverlapping(squareAt(2, 2)) && squareAt(2, 2).isOverlapping(u));
  // The strip crosses the whole shape with no corner of either polygon inside the other, so only
  // an edge crossing test can find this overlap.
  EXPECT_TRUE(u.isOverlapping(arrayOf({{-5, 4}, {35, 4}, {35, 5}, {-5, 5}})));
  // This square sits in the notch, inside the bounding box but outside the polygon.
  EXPECT_FALSE(u.isOverlapping(squareAt(14, 14)));
  EXPECT_FALSE(u.isOverlapping({}));
}

TEST(PointLists, LengthInsideIsMeasuredInSpace) {
  Points comb = {{100, -1}, {0, -1}};
  // Builds 50 teeth, each 1 wide with a gap of 1, so a line at y = 0.5 crosses 100 edges and is
  // inside for a length of 50.
  for (double x = 0; x < 100; x += 2) comb.insert(comb.end(), {{x, 1}, {x + 1, 1}, {x + 1, 0}, {x + 2, 0}});
  const struct {
    CGmPointArray polygon;
    Vec3 start, end;
    double length;
  } cases[] = {
      {arrayOf(kShapeU), {-5, 15, 0}, {35, 15, 30}, 25},
      {arrayOf(comb), {-1, 0.5}, {101, 0.5}, 50},
      {squareAt(0, 0), {-1, 0}, {2, 0}, 1},
      {squareAt(0, 0), {0, 2}, {2, 0}, 0},
      {squareAt(0, 0), {0.5, 0.5, 1}, {0.5, 0.5, 4}, 3},
      {{}, {0, 0}, {1, 1}, 0},
  };
  // The first case is 50 long in space (40 across, 30 up) and half of it lies over the two arms,
  // giving 25. Running along an edge counts as inside, touching a corner adds nothing, and a
  // vertical segment keeps its full height.
  for (const auto& [polygon, start, end, expected] : cases) {
    // Starting from -1 shows that the length is written even when the call returns false.
    double length = -1;
    EXPECT_EQ(polygon.lineSegInsideXy({toPoint(start), toPoint(end)}, length), expected > 0) << start;
    EXPECT_NEAR(length, expected, 1e-9) << start;
  }
}

TEST(PointLists, DummyPointsAreRemoved) {
  const std::pair<Points, Points> cases[] = {
      {{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}},
      {{{0, 0}, {4, 0}, {2, 2}, {2, 4}, {2, 3}}, {{0, 0}, {4, 0}, {2, 2}, {2, 3}}},
      {{{0, 0}, {1, 0}, {1, -5}, {1, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}}},
      {{{0, 0}, {100, 0.01}, {200, 0}, {0, 50}}, {{0, 0}, {100, 0.01}, {200, 0}, {0, 50}}},
      {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {}},
  };
  for (const auto& [given, expected] : cases) {
    CGmPointArray points = arrayOf(given);
    int count = points.length();
    ASSERT_EQ(gm_poly_area_remove_dummy_points_xy(points.arrayPtr(), &count), expected.empty() ? -1 : 0);
    // The removal works in place and count returns the number kept, so only that leading part is
    // compared.
    EXPECT_TRUE(expected.empty() || holds(pointsOf(points).first(count), expected)) << given[1];
  }
}

TEST(PointLists, WalkingAlongAPolyline) {
  const CGmPointArray line = arrayOf({{0, 0}, {10, 0}, {10, 10}});
  const struct {
    double along;
    Vec3 point, direction;
  } cases[] = {{-3, {0, 0}, kAxisX},  {5, {5, 0}, kAxisX},    {10, {10, 0}, unit({1, 1})},
               {12, {10, 2}, kAxisY}, {20, {10, 10}, kAxisY}, {25, {10, 10}, kAxisY}};
  CGmPoint p;
  CGmVector dir;
  // Distances outside the line clamp to its ends, but only overshooting returns false. Exactly on
  // the corner, at 10, the direction is the bisector of both segments.
  for (const auto& [along, point, direction] : cases) {
    EXPECT_EQ(line.getPointAndDirAtDistance(p, dir, along), along <= line.distance());
    EXPECT_TRUE(isNear(toVec3(p), point) && isNear(toVec3(dir), direction)) << along;
  }
  // The point (8, 2) is 2 away from both segments and the earlier one wins; at (8, 3) the second
  // is nearer.
  EXPECT_TRUE(line.getNearestPointToAndDir({8, 2, 0}, p, dir) && p.x == 8 && dir.x == 1);
  EXPECT_TRUE(line.getNearestPointToAndDir({8, 3, 0}, p, dir) && p.y == 3 && dir.y == 1);
  EXPECT_FALSE(CGmPointArray().getNearestPointToAndDir({8, 3, 0}, p, dir));
  // The failed call has reset both outputs, which still held the previous result.
  EXPECT_TRUE(toVec3(p) == kOrigin && toVec3(dir) == kAxisX);
  EXPECT_EQ(p.distanceTo(CGmPointArray()), -1);
}

TEST(PointLists, OffsetsAndBandsAreMitredAndMayReplaceTheirLine) {
  const Points bend = {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}};
  for (const double side : {1, -1}) {
    CGmPointArray line = arrayOf(bend);
    ASSERT_TRUE(line.buildOffset(line, {0, 0, 1}, {0, side, 0}, 1));
    // The repeated point collapses into one while the straight corner at x = 5 stays. The bend
    // moves to (9, 1) or (11, -1), keeping a distance of 1 from both segments.
    EXPECT_TRUE(holds(pointsOf(line), {{0, side}, {5, side}, {10 - side, side}, {10 - side, 10}}));
  }

  // The band keeps its width where the line only changes its slope.
  CGmPointArray band = arrayOf({{0, 0, 0}, {5, 0, 0}, {10, 0, 3}, {10, 10, 3}});
  ASSERT_TRUE(band.buildEdgesXy(band, 2));
  EXPECT_TRUE(
      holds(pointsOf(band),
            {{0, -1, 0}, {5, -1, 0}, {11, -1, 3}, {11, 10, 3}, {9, 10, 3}, {9, 1, 3}, {5, 1, 0}, {0, 1, 0}}));
  EXPECT_FALSE(band.buildEdgesXy(arrayOf({{1, 1}}), 2));
  // Failure empties the destination, which held eight points before.
  EXPECT_EQ(band.length(), 0);
}

TEST(PointLists, CurveBuildersReserveEnoughAndRefuseBadCounts) {
  const CGmPoint center(0, 0, 7), start(5, 0, 7);
  const CGmVector up(0, 0, 1);
  CGmPointArray curve;
  for (const double step : {0.0001, 0.002, 0.4, 100.0}) {
    // Equal start and end points ask for a full circle, not an empty arc.
    ASSERT_TRUE(curve.buildArc(center, up, start, start, step));
    for (const Vec3 p : pointsOf(curve)) ASSERT_NEAR(length(p - toVec3(center)), 5, 1e-9);
    ASSERT_TRUE(curve.buildEllipseArc(center, up, {5, 0, 0}, 0, 0, 0.5, step));
    EXPECT_TRUE(isNear(pointsOf(curve).back(), toVec3(start), 1e-6));
  }
  EXPECT_TRUE(curve.buildCircle(center, 5, up, {0, 1, 0}, 4));
  EXPECT_TRUE(holds(pointsOf(curve), {{0, 5, 7}, {-5, 0, 7}, {0, -5, 7}, {5, 0, 7}}));

  // The step 1e-300 is positive but would need more points than an int can count, and NaN fails
  // every ordered comparison.
  for (const double step : {0.0, -1.0, 1e-300, double{NAN}}) {
    EXPECT_FALSE(curve.buildArc3p(start, {0, 5, 7}, {-5, 0, 7}, step)) << step;
  }
  for (const int n : {0, -5, INT32_MAX}) EXPECT_FALSE(curve.buildCircleXy(center, 5, n)) << n;
  EXPECT_EQ(curve.length(), 0);
}

TEST(PointLists, UnionMeansTheCommonPart) {
  CGmPointArray a = squareAt(0, 0);
  a.move({0, 0, 1}, 4);
  double area = 0;
  int code = 9;
  EXPECT_TRUE(a.getUnionAreaXy(squareAt(0.5, 0), area, code) && code == 0);
  EXPECT_NEAR(area, 0.5, 1e-9);
  // False with code 0 means valid polygons without a common part, while -3 below reports an
  // outline that folds back on itself.
  EXPECT_TRUE(!a.getUnionAreaXy(squareAt(5, 0), area, code) && code == 0 && area == 0);
  const CGmPointArray spiked = arrayOf({{0, 0}, {4, 0}, {2, 0}, {2, 2}, {0, 2}});
  EXPECT_TRUE(!a.getUnionAreaXy(spiked, area, code) && code == -3 && area == 0);
  EXPECT_TRUE(!spiked.isAreaSensibleXy(code) && code == -3);

  ASSERT_TRUE(a.buildUnionXy(a, squareAt(0.5, 0)));
  EXPECT_NEAR(a.areaXy(), 0.5, 1e-9);
  // The source was raised to z = 4, but the result is flattened to zero.
  for (const Vec3 p : pointsOf(a)) EXPECT_EQ(p.z, 0);
}

struct FaceTotals {
  Vec3 area;
  double drawnLength = 0;
  size_t mostCorners = 0;
};

// Sums each face as a fan of triangles around its first corner, giving a vector whose length is
// the area and whose direction is the normal. The last node must be an endpoint, since any other
// node reads its successor.
FaceTotals totalsOf(Nodes nodes) {
  FaceTotals totals;
  size_t first = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const bool isLast = nodes[i].kind == GMNODE_PFACE_ENDPOINT;
    const Vec3 base = vectorOf(nodes[first]), from = vectorOf(nodes[i]);
    const Vec3 to = isLast ? base : vectorOf(nodes[i + 1]);
    totals.area += cross(from - base, to - base) / 2;
    // A node's line type belongs to the edge that starts at it; the endpoint's edge leads back to
    // the first corner.
    if (nodes[i].parameter != GM_LINETYPE_UNDRAWN) totals.drawnLength += length(to - from);
    totals.mostCorners = std::max(totals.mostCorners, i - first + 1);
    if (isLast) first = i + 1;
  }
  return totals;
}

TEST(PlanarFaces, CoverThePolygonInItsOwnPlane) {
  Random random;
  const double tilt = 0.01;
  std::vector<Frame> planes = {
      {},
      {{0, 0, 5}},
      {kOrigin, {std::cos(tilt), 0, std::sin(tilt)}, kAxisY, {-std::sin(tilt), 0, std::cos(tilt)}},
      {kOrigin, kAxisY, kAxisZ, kAxisX}};
  for (int i = 0; i < 20; ++i) planes.push_back(random.frame());

  for (const Frame& plane : planes) {
    // Every corner gets a turn as the start. Odd starts repeat the first point at the end, and
    // starts 1, 4 and 7 also double it at the front.
    for (int start = 0; start < 8; ++start) {
      CGmPointArray polygon;
      for (int i = 0; i < 8 + start % 2; ++i)
        polygon.append(toPoint(plane.toWorld(kShapeU[(start + i) % 8])));
      if (start % 3 == 1) polygon.insertAt(0, polygon[0]);
      CGmVector normal;
      EXPECT_TRUE(polygon.getPlaneNormal(normal) && isNear(toVec3(normal), plane.z));

      OwnedModel model;
      ASSERT_EQ(gm_pface_polygon(&polygon, &model, 3), 0);
      for (const gm_node& node : nodesOf(model)) ASSERT_NEAR(plane.toLocal(vectorOf(node)).z, 0, 1e-9);
      const FaceTotals totals = totalsOf(nodesOf(model));
      EXPECT_TRUE(isNear(totals.area, 500 * plane.z, 1e-6)) << start;
      // Only the outline counts as drawn, so a visible cut would push the total above 120.
      EXPECT_NEAR(totals.drawnLength, 120, 1e-6) << start;
      EXPECT_LE(totals.mostCorners, 4u);
    }
  }
}

TEST(PlanarFaces, ANeedleStaysInItsPlane) {
  const CGmPointArray needle = arrayOf({{9000, 0, -1}, {0, 0, 0}, {9000, 0, 1}, {9001, 0, 0}});
  OwnedModel model;
  ASSERT_EQ(gm_pface_polygon(&needle, &model, 3), 0);
  // The diagonals are 9001 and 2 long, so the area is half their product, 9001.
  EXPECT_TRUE(isNear(totalsOf(nodesOf(model)).area, {0, 9001, 0}, 1e-6));
}

TEST(PlanarFaces, XyModelDrawsEachCutOnceAtTheGivenHeight) {
  CGmModel model;
  model.addPolyFaceStartPoint({9, 9, 9}, 1);
  CGmPointArray u = arrayOf(kShapeU);
  u.swapOrder();
  ASSERT_TRUE(u.buildConvexPolygonModelXy(model, 3, 4, false, 8));
  const Nodes nodes = nodesOf(recordOf(model));
  const auto countOf = [&](int linetype) {
    return std::ranges::count_if(nodes, [&](const gm_node& node) { return node.parameter == linetype; });
  };
  // Each cut borders two faces; one side carries line type 4 and the other is undrawn, hence the
  // equal counts.
  EXPECT_TRUE(countOf(3) == 8 && countOf(4) > 0 && countOf(4) == countOf(GM_LINETYPE_UNDRAWN));
  EXPECT_TRUE(isNear(totalsOf(nodes).area, {0, 0, 500}));
  // This also shows that the node at height 9 added beforehand is gone.
  for (const gm_node& node : nodes) EXPECT_EQ(vectorOf(node).z, 8);
}

TEST(PlanarFaces, FailuresWriteNothing) {
  OwnedModel model;
  for (const Points& points :
       {Points(), Points{{0, 0}, {1, 0}, {0, 0}}, Points{{0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}}) {
    const CGmPointArray polygon = arrayOf(points);
    EXPECT_EQ(gm_pface_polygon(&polygon, &model, 1), -1);
    EXPECT_EQ(model.count, 0);
  }

  CGmPointArray raised = arrayOf(kShapeU);
  raised.move({0, 0, 1}, 5);
  failEachAllocation([&] { return gm_pface_polygon(&raised, &model, 1); },
                     [&](int status, bool failed) {
                       // A failed allocation gives -2 and leaves the model empty, distinct from -1
                       // for polygons that span no area.
                       EXPECT_EQ(status, failed ? -2 : 0);
                       EXPECT_EQ(model.count == 0, failed);
                     });
}

}  // namespace
}  // namespace tervane::test

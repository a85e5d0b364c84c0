/*
 * Checks distance, intersection, arc, tessellation and ellipse calls of a C-style geometry
 * interface against answers worked out by hand or by a slower, independent route. Tests mostly
 * walk a table of cases and compare both the returned status and the values written. Points are
 * kept as Vec3 and handed over as bare pointers through `at` and `raw`, so an output vector must
 * have its final size before the call.
 */
#include <cmath>
#include <functional>

#include "tervane/geometry/distances.h"
#include "tervane/geometry/ellipse.h"
#include "tervane/geometry/intersections.h"
#include "tervane/geometry/tessellation.h"
#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

constexpr double kDegree = kPi / 180;

// Good until the end of the full expression.
const double* at(const Vec3& v) { return v.data(); }
// Works only while Vec3 has the same layout as gm_point. The callee can't grow the vector through
// this pointer.
gm_point* raw(std::vector<Vec3>& points) { return reinterpret_cast<gm_point*>(points.data()); }
Vec3 onUnitCircle(double angle) { return {std::cos(angle), std::sin(angle), 0}; }

// Ternary search: each round drops the outer third next to the larger of two inner samples, which
// can't hold the least value of a convex function. Sixty rounds leave (2/3)^60, about 3e-11, of
// the range. A function with two dips could lose the lower one.
double leastOfConvex(double low, double high, const std::function<double(double)>& f) {
  for (int round = 0; round < 60; ++round) {
    const double third = (high - low) / 3;
    if (f(low + third) < f(high - third)) {
      high -= third;
    } else {
      low += third;
    }
  }
  return f(low);
}

TEST(Distances, AgreeWithMinimisation) {
  Random random;
  for (int round = 0; round < 60; ++round) {
    const Vec3 a1 = random.point(), a2 = random.point(), b1 = random.point();
    // Every third pair is parallel.
    const Vec3 b2 = round % 3 == 0 ? b1 + (a2 - a1) * random.between(-1, 1) : random.point();
    const Vec3 alongB = unit(b2 - b1);
    const auto onA = [&](double t) { return a1 + (a2 - a1) * t; };
    const auto toSegment = [&](Vec3 p) {
      return leastOfConvex(0, 1, [&](double t) { return length(b1 + (b2 - b1) * t - p); });
    };
    const auto toLine = [&](double t) { return length(cross(onA(t) - b1, alongB)); };

    EXPECT_NEAR(gm_distance_p_line(at(a1), at(b1), at(alongB)), toLine(0), 1e-6);
    EXPECT_NEAR(gm_distance_p_lineseg(at(a1), at(b1), at(b2)), toSegment(a1), 1e-5);
    EXPECT_NEAR(gm_distance_lineseg_line(at(a1), at(a2), at(b1), at(alongB)), leastOfConvex(0, 1, toLine),
                1e-5);
    // Here t counts lengths of a2 - a1. The nearest approach has to fall within 100 of them either
    // way, or the search would stop at the edge of its range.
    EXPECT_NEAR(gm_distance_line_line(at(a1), at(unit(a2 - a1)), at(b1), at(alongB)),
                leastOfConvex(-100, 100, toLine), 1e-4);
    EXPECT_NEAR(gm_distance_lineseg_lineseg(at(a1), at(a2), at(b1), at(b2)),
                leastOfConvex(0, 1, [&](double t) { return toSegment(onA(t)); }), 1e-5);
  }
}

TEST(Distances, PlanPlaneAndPolyline) {
  const Vec3 p{3, 4, -7};
  EXPECT_NEAR(gm_distance_p_line_xy(at(p), at(kOrigin), at({5, 0, 5})), 4, 1e-12);
  EXPECT_EQ(gm_distance_p_line_xy(at(p), at(kOrigin), at(kAxisZ)), 5);
  EXPECT_EQ(gm_signed_distance_p_plane(at(p), at(kOrigin), at(kAxisZ)), -7);
  // The first argument is the point judged and the plane passes through the second: the origin is
  // 7 above p along Z, hence 1, and 3 behind it along X, hence -1. An offset of 4e-5 counts as on
  // the plane.
  EXPECT_EQ(gm_point_plane_side(at(kOrigin), at(p), at(kAxisZ)), 1);
  EXPECT_EQ(gm_point_plane_side(at(kOrigin), at(p), at(kAxisX)), -1);
  EXPECT_EQ(gm_point_plane_side(at(kOrigin), at({4e-5, 9, 9}), at(kAxisX)), 0);
  std::vector<Vec3> line{{0, 0, -7}, {5, 0, -7}, {5, 9, -7}};
  EXPECT_EQ(gm_distance_poly_p(raw(line), 3, at(p)), 2);
  EXPECT_EQ(gm_distance_poly_p(raw(line), 0, at(p)), -1);
}

TEST(Distances, LineEntersTubeOnItsOwnSide) {
  // The tube's axis passes through (5, 0, 1), one unit above the tested line. With radius 2 the
  // line crosses the wall sqrt(4 - 1) = sqrt(3) either side of x = 5, and the side of the starting
  // point decides which crossing is returned, whichever way the direction points. Radius 0.5
  // misses (1) and gives the nearest point; a parallel line gives -1; a start level with the axis
  // favours neither side (-2).
  const struct {
    Vec3 from, along, axis;
    double radius;
    int result;
    double x;
  } cases[] = {
      {kOrigin, kAxisX, kAxisY, 2, 0, 5 - std::sqrt(3)},
      {kOrigin, -kAxisX, kAxisY, 2, 0, 5 - std::sqrt(3)},
      {{9, 0, 0}, kAxisX, kAxisY, 2, 0, 5 + std::sqrt(3)},
      {kOrigin, kAxisX, kAxisY, 0.5, 1, 5},
      {kOrigin, kAxisX, kAxisX, 2, -1, 0},
      {{5, 0, 0}, kAxisX, kAxisY, 2, -2, 5},
  };
  for (const auto& c : cases) {
    Vec3 out;
    EXPECT_EQ(gm_line_tube_intersection(at(c.from), at(c.along), at({5, 0, 1}), at(c.axis), 2 * c.radius,
                                        out.data()),
              c.result);
    EXPECT_TRUE(isNear(out, {c.x, 0, 0}));
  }
  Vec3 out;
  EXPECT_EQ(gm_line_p_at_dist_from_nearest(at(kOrigin), at(kAxisX), at({5, 3, 0}), 2, out.data()), 0);
  EXPECT_TRUE(isNear(out, {3, 0, 0}));
  EXPECT_EQ(gm_line_p_at_dist_from_nearest(at(kOrigin), at(kAxisX), at({0, 3, 0}), 2, out.data()), -1);
}

TEST(Intersections, SegmentsInPlan) {
  // Segment A climbs from the origin to (10, 0, 20), so the height of the answer, read from A, is
  // twice its x. Result 1 means the crossing lies beyond A, 2 beyond B, and -1 that B is parallel
  // to A or has no length in plan. onA and onB are 1 at the start, 2 at the end and 0 between;
  // beyond A, onA names the nearer end, but with result 2 onB stays 0.
  const struct {
    Vec3 b1, b2;
    int result;
    Vec3 point;
    uint16_t onA, onB;
  } cases[] = {
      {{5, -5, 9}, {5, 5, 9}, 0, {5, 0, 10}, 0, 0},
      {{10, 0, 0}, {12, 5, 0}, 0, {10, 0, 20}, 2, 1},
      {{-3, 3, 0}, {0, 0, 0}, 0, {0, 0, 0}, 1, 2},
      {{15, -5, 0}, {15, 5, 0}, 1, {15, 0, 30}, 2, 0},
      {{-5, -5, 0}, {-5, 5, 0}, 1, {-5, 0, -10}, 1, 0},
      {{9, -5, 0}, {15, 1, 0}, 1, {14, 0, 28}, 2, 0},
      {{5, 1, 0}, {6, 5, 0}, 2, {4.75, 0, 9.5}, 0, 0},
      {{2, 0, 0}, {4, 0, 0}, -1, {}, 0, 0},
      {{2, 0, 0}, {2, 0, 5}, -1, {}, 0, 0},
  };
  const Vec3 a2{10, 0, 20};
  for (const auto& c : cases) {
    Vec3 out{7, 7, 7};
    uint16_t onA = 7, onB = 7;
    EXPECT_EQ(
        gm_lineseg_intersection_xy_ex(at(kOrigin), at(a2), at(c.b1), at(c.b2), out.data(), false, &onA, &onB),
        c.result)
        << c.b1;
    EXPECT_TRUE(isNear(out, c.point));
    EXPECT_EQ(std::pair(onA, onB), std::pair(c.onA, c.onB)) << c.b1;
    out = {7, 7, 7};
    // With the flag set, only a crossing inside both segments is written, and only its x and y:
    // the height stays 7.
    EXPECT_EQ(gm_lineseg_intersection_xy_ex(at(kOrigin), at(a2), at(c.b1), at(c.b2), out.data(), true,
                                            nullptr, nullptr),
              c.result);
    EXPECT_TRUE(isNear(out, c.result == 0 ? Vec3{c.point.x, 0, 7} : Vec3{7, 7, 7}));
  }
}

TEST(Intersections, PointsOnASegment) {
  const Vec3 b{0, 10, 3};
  // Result 2 is the start, 3 the end, 1 between them and 0 off the segment; heights are ignored.
  // The tolerance is a true distance: (9e-6, -9e-6) is about 1.27e-5 from the start and is
  // refused, though 9e-6 along one axis passes.
  const std::pair<Vec3, int> cases[] = {{{0, -9e-6, 0}, 2}, {{0, 10, 0}, 3},       {{9e-6, 5, 8}, 1},
                                        {{2e-5, 5, 0}, 0},  {{9e-6, -9e-6, 0}, 0}, {{0, 11, 0}, 0}};
  for (const auto& [p, position] : cases) {
    EXPECT_EQ(gm_lineseg_point_position_xy(at(kOrigin), at(b), at(p)), position) << p;
    EXPECT_EQ(gm_point_on_lineseg_dir_xy(at(kOrigin), nullptr, at(p), at(kAxisY), 10), position != 0) << p;
  }
}

TEST(Intersections, PlanesAndBoxes) {
  Vec3 out;
  EXPECT_EQ(gm_line_plane_intersection(at({1, 0, 10}), at({3, 0, -5}), at(kOrigin), at(kAxisZ), out.data()),
            0);
  EXPECT_TRUE(isNear(out, {7, 0, 0}));
  EXPECT_EQ(gm_line_plane_intersection(at({1, 0, 10}), at(kAxisY), at(kOrigin), at(kAxisZ), out.data()), -1);
  EXPECT_EQ(out, (Vec3{1, 0, 10}));

  // The box measures 8 by 4 by 2 round its origin, so its faces lie at ±4, ±2 and ±1, numbered
  // from 1 as +x, -x, +y, -y, +z, -z. The last row passes at y = 3 and misses, yet the point where
  // it crosses the plane x = 4 is still written.
  const struct {
    Vec3 from, to;
    int face;
  } cases[] = {{{20, 1, 0}, {4, 1, 0}, 1},  {{-20, 9, 9}, {-4, 1, 0.5}, 2}, {{9, 20, 3}, {3, 2, 0}, 3},
               {{0, -9, 0}, {1, -2, 0}, 4}, {{9, 9, 9}, {3.5, 1.5, 1}, 5},  {{0, 0, -9}, {0, 0, -1}, 6},
               {{20, 3, 0}, {4, 3, 0}, -1}};
  const Frame box = Random().frame();
  for (const auto& c : cases) {
    EXPECT_EQ(gm_line_box_intersection(at(box.toWorld(c.from)), at(box.vectorToWorld(unit(c.to - c.from))),
                                       at(box.origin), at(box.x), at(box.z), 8, 4, 2, out.data()),
              c.face);
    EXPECT_TRUE(isNear(box.toLocal(out), c.to));
  }
}

TEST(Arcs, CircleThroughThreePoints) {
  Random random;
  Vec3 center, normal;
  for (int round = 0; round < 100; ++round) {
    const Vec3 p1 = random.point(), p2 = random.point(), p3 = random.point();
    ASSERT_EQ(gm_arc_circlecenter(at(p1), at(p2), at(p3), center.data(), normal.data()), 0);
    EXPECT_TRUE(isNear(normal, unit(cross(p2 - p1, p3 - p2))));
    EXPECT_NEAR(dot(center - p1, normal), 0, 1e-6);
    for (const Vec3& p : {p2, p3}) EXPECT_NEAR(length(p - center), length(p1 - center), 1e-6);
  }
  // The middle point is only 0.025 off a chord of 1000, which counts as straight. The fallback is
  // the middle of the chord with +Z, whereas the cross product of these points would give -Z.
  EXPECT_EQ(
      gm_arc_circlecenter(at(kOrigin), at({500, 0.025, 0}), at({1000, 0, 0}), center.data(), normal.data()),
      -1);
  EXPECT_EQ(std::pair(center, normal), std::pair(Vec3{500, 0, 0}, kAxisZ));
  for (const Vec3& end : {Vec3{-1, 0.001, 0}, Vec3{2, 0, 0}, kAxisX, kOrigin}) {
    EXPECT_EQ(
        gm_arc_center_and_normal(at(kOrigin), at(kAxisX), nullptr, at(end), center.data(), normal.data()), -1)
        << end;
  }
  EXPECT_EQ(gm_arc_center_and_normal(at(kOrigin), at({0.001, 0, 0}), nullptr, at({0, -0.001, 0}),
                                     center.data(), normal.data()),
            0);
  EXPECT_EQ(normal, -kAxisZ);
}

TEST(Tessellation, ArcsHaveEvenSteps) {
  // Counts are points, one more than steps. A step of 0 or NaN falls back to 22.5 degrees, so 90
  // gives 4 steps and 5 points. Otherwise steps are rounded up with a little slack: 90.2 / 30 =
  // 3.007 stays at 3 steps, 90.5 / 30 = 3.017 becomes 4.
  const struct {
    double sweep, step;
    int count;
  } cases[] = {{90, 0, 5},    {180, 22.6, 9}, {180, 23.1, 9},  {90, 30, 4}, {90.2, 30, 4},
               {90.5, 30, 5}, {360, NAN, 17}, {270, 22.5, 13}, {10, 30, 2}, {360, 0.11, 3274}};
  const Frame frame = Random().frame();
  for (const auto& c : cases) {
    const auto onArc = [&](double degrees) { return frame.toWorld(50 * onUnitCircle(degrees * kDegree)); };
    std::vector<Vec3> points(c.count);
    ASSERT_EQ(gm_poly_arc(at(frame.origin), at(frame.z), at(onArc(0)), at(onArc(c.sweep)), c.step * kDegree,
                          raw(points)),
              c.count)
        << c.sweep;
    std::vector<Vec3> counted(c.count);
    gm_poly_arc_n(at(frame.origin), at(frame.z), at(onArc(0)), at(onArc(c.sweep)), c.count, raw(counted));
    for (int i = 0; i < c.count; ++i) {
      EXPECT_TRUE(isNear(points[i], onArc(c.sweep * i / (c.count - 1)), 1e-5));
      EXPECT_TRUE(isNear(counted[i], points[i], 1e-5));
    }
    EXPECT_EQ(points.back(), onArc(c.sweep));
  }
  std::vector<Vec3> points(2);
  EXPECT_EQ(gm_poly_arc(at(kOrigin), at(kAxisZ), at(kOrigin), at(kAxisX), 0, raw(points)), 2);
  EXPECT_EQ(gm_poly_arc_3p(nullptr, at(-kAxisX), at(kOrigin), at(kAxisX), 0, raw(points)), 2);
}

TEST(Tessellation, SixteenCornersComeFromTheTable) {
  for (const int count : {16, 7}) {
    std::vector<Vec3> points(count), inPlan(count);
    gm_poly_circle(at(kOrigin), 1, at(kAxisZ), at({3, 0, 0}), raw(points), count);
    gm_poly_circle_xy(at({0, 0, 5}), 1, raw(inPlan), count);
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(isNear(points[i], onUnitCircle(kTwoPi * i / count), 1e-12));
      EXPECT_TRUE(isNear(inPlan[i], points[i], 1e-12));
    }
    if (count != 16) continue;
    // Compared exactly: the literal stops at 13 decimals, so a freshly computed cosine would
    // differ in its last digits and fail. Seven corners have no opposite ones to compare.
    EXPECT_EQ(points[1], (Vec3{0.9238795325113, 0.3826834323651, 0}));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(points[i], -points[i + 8]);
  }
}

TEST(Tessellation, EllipsesKeepWithinTheLimit) {
  // An equal start and end mean a full turn, and the end is taken modulo 360: -1000 is 80, which
  // is 50 past 30. A step of 1 degree would need 51 points there and is widened to fit the limit
  // of 6. Yet 180 degrees in 8 points, or 90 in 2, returns 0; those would need steps wider than
  // the default 22.5.
  const struct {
    double start, end, sweep, step;
    int limit, count;
  } cases[] = {{0, 180, 180, 0, 9, 9},    {0, 180, 180, 0, 8, 0},   {0, 90, 90, 0, 64, 5},
               {30, 30, 360, 15, 64, 25}, {30, -1000, 50, 1, 6, 6}, {10, 100, 90, 200, 64, 2},
               {0, 90, 90, 15, 2, 0},     {0, NAN, 0, 15, 9, 0}};
  for (const auto& c : cases) {
    std::vector<Vec3> points(c.limit), counted(c.count);
    ASSERT_EQ(gm_poly_ellipse_nmax(at(kOrigin), at(kAxisZ), at({4, 0, 0}), c.start * kDegree, c.end * kDegree,
                                   0.5, c.step * kDegree, raw(points), c.limit),
              c.count);
    gm_poly_ellipse_n(at(kOrigin), at(kAxisZ), at({4, 0, 0}), c.start * kDegree, c.end * kDegree, 0.5,
                      c.count, raw(counted));
    for (int i = 0; i < c.count; ++i) {
      const Vec3 round = onUnitCircle((c.start + c.sweep * i / (c.count - 1)) * kDegree);
      EXPECT_TRUE(isNear(points[i], {4 * round.x, 2 * round.y, 0}));
      EXPECT_TRUE(isNear(counted[i], points[i]));
    }
  }
}

TEST(Tessellation, DensifiesSymmetricallyAndFindsPlanes) {
  std::vector<Vec3> points{{0, 0, 0}, {8, 0, 0}, {16, 0, 0}};
  points.resize(9);
  EXPECT_EQ(gm_poly_densify(raw(points), 3, 9), 9);
  for (int i = 0; const double x : {0, 2, 4, 6, 8, 10, 12, 14, 16}) EXPECT_EQ(points[i++].x, x);

  Vec3 point, normal;
  EXPECT_EQ(gm_poly_plane(raw(points), 9, point.data(), normal.data()), -1);
  points = {kAxisY, kOrigin, kOrigin, kAxisZ};
  EXPECT_EQ(gm_poly_plane(raw(points), 4, point.data(), normal.data()), 0);
  EXPECT_EQ(normal, kAxisX);
}

gm_ellipseinfo ellipseInPlan(Vec3 center, double a, double b) {
  gm_ellipseinfo ellipse;
  gm_ellipse_init(&ellipse, at(center), at(center + a * kAxisX), at(center + b * kAxisY));
  return ellipse;
}

// The normal is the gradient of x²/a² + y²/b². It holds only for p on the outline, which is
// checked first, and for axes along X and Y, as ellipseInPlan lays them.
Vec3 outwardNormal(const gm_ellipseinfo& ellipse, Vec3 p) {
  p -= Vec3::from(ellipse.centre);
  EXPECT_NEAR(std::hypot(p.x / ellipse.a, p.y / ellipse.b), 1, 1e-9);
  return unit({p.x / (ellipse.a * ellipse.a), p.y / (ellipse.b * ellipse.b), 0});
}

TEST(EllipseOutline, PointsByAngle) {
  const gm_ellipseinfo ellipse = ellipseInPlan(kOrigin, 100, 40);
  for (int degrees = -450; degrees <= 450; degrees += 15) {
    const double angle = degrees * kDegree;
    Vec3 p;
    ASSERT_EQ(gm_ellipse_point_at_normal_angle(&ellipse, angle, p.data()), 0);
    EXPECT_TRUE(isNear(outwardNormal(ellipse, p), onUnitCircle(angle)));
    ASSERT_EQ(gm_ellipse_point_with_normal_dir(&ellipse, at(onUnitCircle(angle)), p.data()), 0);
    EXPECT_TRUE(isNear(outwardNormal(ellipse, p), onUnitCircle(angle)));
    gm_ellipse_point_at_polar_angle(&ellipse, angle, p.data());
    EXPECT_TRUE(isNear(unit(p), onUnitCircle(angle)));
    EXPECT_TRUE(isNear(onUnitCircle(gm_ellipse_param_angle(angle, 0.4)), {p.x / 100, p.y / 40, 0}));
    // The tolerance reaches outwards only: 0.005 outside still counts as on the edge (1), while
    // 0.005 inwards is already inside (2).
    for (const auto& [beyond, side] : {std::pair{-0.005, 2}, {0.005, 1}, {0.02, 0}}) {
      EXPECT_EQ(gm_ellipse_point_inside(&ellipse, at(p + unit(p) * beyond)), side);
    }
  }
  // At the end of the long axis the radius is b²/a = 1600 / 100 = 16, at the end of the short one
  // a²/b = 10000 / 40 = 250.
  EXPECT_NEAR(gm_ellipse_curvature_radius(100, 40, 0), 16, 1e-9);
  EXPECT_NEAR(gm_ellipse_curvature_radius(100, 40, -kHalfPi), 250, 1e-9);
}

TEST(EllipseOutline, TangentsTouch) {
  const gm_ellipseinfo large = ellipseInPlan(kOrigin, 100, 60);
  for (int degrees = 0; degrees < 360; degrees += 30) {
    const Vec3 away = 400 * onUnitCircle(degrees * kDegree);
    const gm_ellipseinfo lesser = ellipseInPlan(away, 50, 30);
    Vec3 onLarge[2], onLesser[2];
    ASSERT_EQ(gm_ellipse_common_tangents(&large, &lesser, onLarge[0].data(), onLesser[0].data(),
                                         onLarge[1].data(), onLesser[1].data()),
              0);
    for (const int side : {0, 1}) {
      const Vec3 along = unit(onLesser[side] - onLarge[side]);
      EXPECT_NEAR(dot(along, outwardNormal(large, onLarge[side])), 0, 1e-3) << degrees;
      EXPECT_NEAR(dot(along, outwardNormal(lesser, onLesser[side])), 0, 1e-3);
      EXPECT_EQ(crossXy(away, onLarge[side]) > 0, side == 1);

      // touch is read as well as written: the point it holds on entry selects which of the two
      // tangents is found, so it starts on the side wanted.
      Vec3 touch = onLarge[side];
      gm_ellipse_tangent_point(&large, at(away), touch.data());
      EXPECT_NEAR(dot(unit(touch - away), outwardNormal(large, touch)), 0, 0.01);
      EXPECT_EQ(crossXy(away, touch) > 0, side == 1);
    }
  }
  const gm_ellipseinfo within = ellipseInPlan({10, 5, 0}, 50, 30);
  Vec3 out;
  EXPECT_EQ(gm_ellipse_common_tangents(&large, &within, out.data(), out.data(), out.data(), out.data()), -1);
}

}  // namespace
}  // namespace tervane::test

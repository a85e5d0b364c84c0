/*
 * Checks paths built from corner points, with their corners rounded, bevelled or left sharp,
 * against lengths worked out by hand. Two corner lists feed nearly all tests through small
 * builders, and both have legs of 1000, 600 and 800, so an untreated path is 2400 long. The tests
 * then measure, cut, restyle and offset such paths and check that the operations agree with one
 * another, for instance that a point found at a length leads back to that length.
 */
#include "tervane/geometry/solids/polyarcs.h"

#include "tervane/geometry/model.h"
#include "tervane/geometry/point_array.h"
#include "tests/support/solids.h"

namespace tervane::test {
namespace {

constexpr Linetype kStraight = 3, kRound = 4;
// Right angles at both corners, the first level and the second turning up along z, so the path
// does not lie in one plane. kHook stays level and turns back.
constexpr gm_point kStairs[] = {{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}, {1000, 600, 800}};
constexpr gm_point kHook[] = {{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}, {200, 600, 0}};

// A diameter of 0 gives lines and arcs, a positive one gives ducts and elbows.
OwnedModel rounded(double radius, double diameter = 0) {
  OwnedModel model;
  EXPECT_EQ(gm_polyarc_build(&model, kStairs, nullptr, 4, radius, diameter, kStraight, kRound), 0);
  return model;
}

OwnedModel bevelled(double size) {
  OwnedModel model;
  EXPECT_EQ(gm_polyarc_build_bevelled(&model, kHook, nullptr, 4, size, kStraight), 0);
  return model;
}

Vec3 pointAt(const gm_model& path, double length) {
  Vec3 point;
  EXPECT_EQ(gm_polyarc_point_at_len(&path, point.data(), length), 0) << length;
  return point;
}

TEST(Polyarc, CornersAreRoundedOrBevelledAsFarAsTheirLegsAllow) {
  // A rounded right angle swaps two stretches of r for an arc of r * pi / 2, so the two corners
  // together save r * (4 - pi). Asking for 900 gets 300 because both corners share the 600 leg. -1
  // and -0.1 also get that largest radius, while -0.05 counts as 0.
  for (const auto& [asked, got] :
       {std::pair{100.0, 100.0}, {900.0, 300.0}, {-1.0, 300.0}, {-0.1, 300.0}, {-0.05, 0.0}}) {
    const OwnedModel path = rounded(asked);
    EXPECT_NEAR(gm_polyarc_length(&path), 2400 - got * (4 - kPi), 1e-9) << asked;
  }
  OwnedModel path = bevelled(900);
  // Each bevel is held to 300 by the same leg and swaps 600 for 300 * sqrt(2), which leaves about
  // 2048.5.
  EXPECT_NEAR(gm_polyarc_length(&path), 2400 - 600 * (2 - std::sqrt(2)), 1e-9);

  // Building replaces what the model held. Nodes 4 and 10 belong to the two arcs and have the
  // radius as their length: 100 at the level corner, 200 at the one that turns upwards.
  ASSERT_EQ(gm_polyarc_build_hv(&path, kStairs, 4, 100, 200, kAxisZ.data(), 0.01, 0, kStraight, kRound), 0);
  EXPECT_NEAR(length(vectorOf(path.nodes[4])), 100, 1e-9);
  EXPECT_NEAR(length(vectorOf(path.nodes[10])), 200, 1e-9);
  ASSERT_EQ(gm_polyarc_build_bevelled_hv(&path, kStairs, 4, 100, 0, kAxisZ.data(), 0.01, kStraight), 0);
  EXPECT_EQ(countOf(path, GMNODE_PLINE_STARTPOINT), 2);

  // A leg of no length is refused, and the model is left empty instead of keeping the earlier
  // path.
  const gm_point stalled[] = {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}};
  EXPECT_EQ(gm_polyarc_build(&path, stalled, nullptr, 3, 1, 0, kStraight, kRound), -1);
  EXPECT_EQ(path.count, 0);
}

TEST(Polyarc, ADiameterGivesJoinedDuctsAndElbowsOfAFittingRadius) {
  const OwnedModel run = rounded(10, 100);
  std::vector<int> flags;
  for (const gm_node& node : nodesOf(run)) {
    if (node.kind == GMNODE_CDUCT_DIR || node.kind == GMNODE_ELBOW_DIR1) flags.push_back(node.parameter);
  }
  // In path order: duct, elbow, duct, elbow, duct. The pieces between carry all four bits, while
  // the first and last duct carry complementary halves, 0x0A and 0x05.
  EXPECT_EQ(flags, (std::vector{0x0A, 0x0F, 0x0F, 0x0F, 0x05}));
  // The asked radius of 10 is less than half the diameter of 100, so the elbow could not bend that
  // tightly; 60 stands here instead.
  EXPECT_TRUE(isNear(vectorOf(run.nodes[6]), {100, 60, 0}));
  Sheet sheet(5, 1, 360);
  sheet.drawViews(rounded(250, 300));
  sheet.picture().show("duct_run");
}

TEST(Polyarc, LengthsPointsAndCutsAgree) {
  // The unary plus turns both lambdas into plain function pointers of one type, which the braced
  // list needs.
  for (const auto build : {+[] { return rounded(150); }, +[] { return bevelled(150); }}) {
    const OwnedModel path = build();
    const double whole = gm_polyarc_length(&path);
    // With a radius of 150 the first arc runs from 850 to about 1085.6 and the second from about
    // 1385.6 to 1621.2. The distances thus hit the first leg, a seam, a spot just past it, both
    // corners, the middle leg and the last leg. They fall on the same parts of the bevelled path.
    for (const double at : {400.0, 850.0, 850.01, 950.0, 1200.0, 1450.0, 2000.0}) {
      const Vec3 point = pointAt(path, at);
      EXPECT_NEAR(gm_polyarc_length_to_point(&path, point.data()), at, 1e-6);
      OwnedModel head = build(), tail = build(), corners;
      // The last argument picks the piece that stays: 0 the one before the cut, 1 the one after
      // it. One cut goes by distance and the other by point, so the two ways are checked against
      // each other.
      ASSERT_EQ(gm_polyarc_cut_at_dist(&head, at, 0), 0);
      ASSERT_EQ(gm_polyarc_cut_at_point(&tail, point.data(), 1), 0);
      EXPECT_NEAR(gm_polyarc_length(&head), at, 1e-6);
      EXPECT_NEAR(lengthOf(head, kStraight) + lengthOf(head, kRound), at, 1);
      EXPECT_NEAR(gm_polyarc_length(&tail), whole - at, 1e-6);
      EXPECT_NEAR(gm_polyarc_length_to_point(&head, point.data()), at, 1e-6);
      EXPECT_TRUE(isNear(pointAt(tail, 20), pointAt(path, at + 20), 1e-6));
      EXPECT_EQ(gm_polyarc_get_basepoints_distances(&head, &corners), 0) << at;
      EXPECT_EQ(gm_polyarc_get_basepoints_distances(&tail, &corners), 0) << at;
    }

    OwnedModel uncut = build();
    // A cut at either end would leave an empty piece and is refused, as are lengths beyond the
    // path and NaN. The model must stay whole, since the loop uses it again.
    for (const double at : {0.0, whole, whole + 1, std::nan("")})
      EXPECT_EQ(gm_polyarc_cut_at_dist(&uncut, at, 0), -1);
    EXPECT_EQ(uncut.count, path.count);
    Vec3 off{500, 1, 0};
    EXPECT_EQ(gm_polyarc_length_to_point(&path, off.data()), -1);
    EXPECT_EQ(gm_polyarc_point_at_len(&path, off.data(), whole + 1), -1);
    // The point held (500, 1, 0) before, so this shows that a failed call sets it to the origin.
    EXPECT_EQ(off, kOrigin);
  }
}

TEST(Polyarc, BasePointsAreTheCornersItWasBuiltFrom) {
  // A treated corner no longer lies on the path, so its distance is taken at the middle of the arc
  // or bevel: 900 + 25 * pi is half of the arc of 50 * pi past the first straight part. A failed
  // ASSERT leaves this lambda alone, and the calls after it still run.
  const auto expectCorners = [](const gm_model& path, const gm_point* corners, double firstCornerAt) {
    OwnedModel points, distances;
    ASSERT_EQ(gm_polyarc_get_basepoints(&path, &points), 0);
    ASSERT_EQ(gm_polyarc_get_basepoints_distances(&path, &distances), 0);
    ASSERT_EQ(std::pair(points.count, distances.count), std::pair(4, 4));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(isNear(vectorOf(points.nodes[i]), Vec3::from(corners[i]), 1e-6));
    EXPECT_NEAR(vectorOf(distances.nodes[1]).x, firstCornerAt, 1e-9);
    EXPECT_EQ(vectorOf(distances.nodes[3]).x, gm_polyarc_length(&path));
  };
  expectCorners(rounded(100), kStairs, 900 + 25 * kPi);
  expectCorners(rounded(0), kStairs, 1000);
  expectCorners(bevelled(100), kHook, 900 + 50 * std::sqrt(2));
}

TEST(Polyarc, LinetypesChangeAtTheirLengths) {
  OwnedModel path = rounded(200);
  // Each code holds from its length up to the next one, the last to the end of the path. The first
  // arc runs from 800 to about 1114.2 and keeps kRound except between 900 and 1000, which gives
  // 100 * pi - 100; the second arc lies wholly under code 8.
  const double lengths[] = {0, 300, 900, 1000, 1200};
  const uint16_t codes[] = {7, GM_POLYARC_OWN_LINETYPE, GM_POLYARC_UNDRAWN, GM_POLYARC_OWN_LINETYPE, 8};
  const double whole = gm_polyarc_length(&path);
  gm_polyarc_adjust_linetype(&path, lengths, codes, 5);
  EXPECT_NEAR(gm_polyarc_length(&path), whole, 1e-9);
  EXPECT_NEAR(lengthOf(path, 7), 300, 1e-9);
  EXPECT_NEAR(lengthOf(path, kRound), 100 * kPi - 100, 0.5);
  EXPECT_NEAR(lengthOf(path, 8), whole - 1200, 0.5);

  // The model class may name the places by points on the path.
  CGmPointArray corners, places;
  for (const gm_point& corner : kStairs) corners.append(CGmPoint(corner));
  CGmModel classPath;
  ASSERT_TRUE(classPath.cupBuild(corners, nullptr, 200, 0, kStraight, kRound));
  // The places must be read before the linetypes are changed, from a path built with the same
  // corners and radius, so that both ways can be compared node by node.
  for (const double at : lengths) {
    CGmPoint point;
    ASSERT_TRUE(classPath.cupGetPointAtLength(at, point));
    places.append(point);
  }
  const int intCodes[] = {7, GM_POLYARC_OWN_LINETYPE, GM_POLYARC_UNDRAWN, GM_POLYARC_OWN_LINETYPE, 8};
  ASSERT_TRUE(classPath.cupAdjustLinetypes(places, intCodes));
  const gm_model& adjusted = *static_cast<const gm_model*>(classPath);
  ASSERT_EQ(adjusted.count, path.count);
  for (int i = 0; i < path.count; ++i) {
    EXPECT_EQ(adjusted.nodes[i].parameter, path.nodes[i].parameter) << i;
    EXPECT_TRUE(isNear(vectorOf(adjusted.nodes[i]), vectorOf(path.nodes[i]), 1e-6)) << i;
  }
  places.append(CGmPoint(5000, 5000, 5000));
  EXPECT_FALSE(classPath.cupAdjustLinetypes(places, intCodes)) << "a point off the path";

  // A break on a corner of a polyline, and hundreds within one arc.
  path = bevelled(100);
  // The break at 900 is exactly where the first bevel starts. What lies before the first break
  // keeps its linetype, hence 900 of kStraight.
  gm_polyarc_adjust_linetype(&path, &lengths[2], codes, 1);
  EXPECT_NEAR(lengthOf(path, kStraight), 900, 1e-9);
  path = rounded(200);
  std::vector<double> many(300);
  // Breaks at 801 to 1100, all inside the arc from 800 to about 1114.2.
  for (size_t i = 0; i < many.size(); ++i) many[i] = 801.0 + i;
  gm_polyarc_adjust_linetype(&path, many.data(), std::vector<uint16_t>(300, 7).data(), 300);
  EXPECT_NEAR(gm_polyarc_length(&path), whole, 1e-9);
}

TEST(Polyarc, LanesKeepTheirDistanceRoundEveryCorner) {
  // Four lanes; what the outer ones gain in a corner the inner ones lose.
  for (const OwnedModel& path : {rounded(200), bevelled(200), bevelled(0)}) {
    OwnedModel lanes;
    gm_polyarc_raster(&path, &lanes, 120, 50, kAxisZ.data());
    EXPECT_NEAR(gm_polyarc_length(&lanes), 4 * gm_polyarc_length(&path), 1e-6);
    const std::vector<Segment> segments = segmentsOf(lanes);
    int looseEnds = 0;
    for (const Segment& segment : segments) {
      for (const Vec3 end : {segment.from, segment.to}) {
        const auto meets = [&](const Segment& other) {
          return length(other.from - end) < 1e-6 || length(other.to - end) < 1e-6;
        };
        // Each end meets at least its own segment, so a count of exactly one marks a loose end.
        // Four lanes with two ends each make the 8 expected of the paths without arcs.
        looseEnds += std::ranges::count_if(segments, meets) == 1;
      }
    }
    if (countOf(path, GMNODE_ARC_CENTER) == 0) {
      EXPECT_EQ(looseEnds, 8);
    }
    // With no width or no step a single lane remains, as long as the path itself.
    for (const auto& [width, step] : {std::pair{0.0, 50.0}, {120.0, 0.0}}) {
      gm_polyarc_raster(&path, &lanes, width, step, kAxisZ.data());
      EXPECT_NEAR(gm_polyarc_length(&lanes), gm_polyarc_length(&path), 1e-9);
    }
  }
}

}  // namespace
}  // namespace tervane::test

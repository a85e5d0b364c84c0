/*
 * Checks the union, intersection and difference of polygon areas, the clean-up of a single
 * outline, the triangle models made from areas, and the containers themselves. Small cases sit in
 * tables: an operation fills a list, the list becomes a short text of corner counts and signed
 * areas, and that text is compared with the expected one. Since the text follows the list, the
 * tables also fix the order of areas and holes. Random cases count how often sample points are
 * covered instead.
 */
#include <algorithm>
#include <functional>

#include "tests/support/allocation_failure.h"
#include "tests/support/polygons.h"

namespace tervane::test {
namespace {

using List = CGmPolyAreaArray;

constexpr int kSamples = 12;

const Points kSquare = rectangleXy(0, 0, 10, 10);
// One outline that encloses a hole: round the square, along a bridge from (0, 0) to (4, 4),
// clockwise round the inner square, and back over the bridge by the closing edge. The bridge is
// walked both ways and adds nothing, so the area is 100 - 4 = 96.
const Points kKeyhole = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}};

List listOf(const std::vector<CGmPolyArea>& areas) {
  List list;
  for (const CGmPolyArea& area : areas) list.append(area);
  return list;
}

/// Each area as "corners:signed area", its holes after it in brackets.
std::string summaryOf(const List& list) {
  std::ostringstream text;
  const auto add = [&](const CGmPointArray& outline) {
    // The sign gives the direction: positive is counterclockwise, negative clockwise. The stream
    // prints six significant digits, so differences far below the tolerance do not show.
    text << outline.length() << ':' << shoelaceArea(pointsOf(outline));
  };
  for (int i = 0; i < list.length(); ++i) {
    text << (i > 0 ? " " : "");
    add(list[i].border());
    for (int hole = 0; hole < list[i].holes().length(); ++hole) {
      text << '[';
      add(list[i].holes()[hole]);
      text << ']';
    }
  }
  return text.str();
}

TEST(PolyAreas, TwoOutlinesInEveryPosition) {
  // The areas can be checked by hand. For the overlapping squares the common part is 5 x 5 = 25,
  // the union 100 + 100 - 25 = 175 and the rest 100 - 25 = 75. The bay adds 20 to the square but
  // shuts in a gap of 2 x 2, hence a border of 124 with a hole of -4.
  const struct {
    const char* name;
    Points other;
    const char *united, *common, *rest;
  } cases[] = {
      {"overlapping", rectangleXy(5, 5, 15, 15), "8:175", "4:25", "6:75"},
      {"identical", backwards(kSquare), "4:100", "4:100", ""},
      {"side by side", rectangleXy(10, 0, 20, 10), "4:200", "", "4:100"},
      {"across a gap within the tolerance", rectangleXy(10 + 5e-6, 2, 20, 4), "8:120", "", "4:100"},
      {"corner to corner", rectangleXy(10, 10, 12, 12), "4:100 4:4", "", "4:100"},
      {"apart", rectangleXy(20, 0, 22, 2), "4:100 4:4", "", "4:100"},
      {"inside", rectangleXy(4, 4, 6, 6), "4:100", "4:4", "4:100[4:-4]"},
      {"inside, on a corner", rectangleXy(0, 0, 2, 2), "4:100", "4:4", "6:96"},
      {"inside, touching", {{5, 0}, {6, 2}, {4, 2}}, "4:100", "3:2", "4:100[3:-2]"},
      {"around", rectangleXy(-1, -1, 11, 11), "4:144", "4:100", ""},
      {"right across", rectangleXy(4, -1, 5, 11), "12:102", "4:10", "4:40 4:50"},
      {"closing a bay",
       {{2, 10}, {4, 10}, {4, 12}, {6, 12}, {6, 10}, {8, 10}, {8, 14}, {2, 14}},
       "8:124[4:-4]",
       "",
       "4:100"},
  };
  for (const auto& [name, other, united, common, rest] : cases) {
    SCOPED_TRACE(name);
    // One list takes all three results in turn, so an operation must replace what the list held,
    // also where its own result is empty.
    List list;
    EXPECT_EQ(list.unionOf(arrayOf(kSquare), arrayOf(other)), List::ok);
    EXPECT_EQ(summaryOf(list), united);
    EXPECT_EQ(list.intersectionOf(arrayOf(kSquare), arrayOf(other)), List::ok);
    EXPECT_EQ(summaryOf(list), common);
    EXPECT_EQ(list.differenceOf(arrayOf(kSquare), arrayOf(other)), List::ok);
    EXPECT_EQ(summaryOf(list), rest);
  }
}

TEST(PolyAreas, ResultsFollowTheFirstOutlineAndKeepItsHeights) {
  List list;
  list.differenceOf(arrayOf({{0, 0, 7}, {2, 0, 7}, {2, 2, 7}, {0, 2, 7}}), arrayOf(rectangleXy(1, 1, 3, 3)));
  // The border still starts at the first outline's first corner, and the corners that survive from
  // it keep height 7. The three corners that the cut brings in have no such height.
  EXPECT_EQ(copyOf(list[0].border()), (Points{{0, 0, 7}, {2, 0, 7}, {2, 1}, {1, 1}, {1, 2}, {0, 2, 7}}));
}

TEST(PolyAreas, FlagDropsOutlinesThatAreApart) {
  const CGmPointArray triangle = arrayOf({{0, 0}, {10, 0}, {0, 10}});
  // The triangle's long side runs along x + y = 10. The square from (8, 8) lies beyond it though
  // inside the triangle's box: the union is dropped, yet the difference still returns the
  // triangle. The one from (5, 5) touches that side in a point, which is enough for the union to
  // keep both.
  const struct {
    Points other;
    int united, rest;
  } cases[] = {{rectangleXy(20, 0, 22, 2), 0, 0},
               {rectangleXy(8, 8, 9, 9), 0, 1},
               {rectangleXy(5, 5, 9, 9), 2, 1},
               {rectangleXy(0, -2, 2, 0), 1, 0},
               {rectangleXy(1, 1, 2, 2), 1, 1}};
  for (const auto& [other, united, rest] : cases) {
    List list;
    list.unionOf(triangle, arrayOf(other), List::nothingIfApart);
    EXPECT_EQ(list.length(), united) << other[0];
    // The union above passes bare outlines and this call passes areas, so the flag is tried on
    // both forms.
    list.differenceOf(polyAreaOf(copyOf(triangle)), polyAreaOf(other), List::nothingIfApart);
    EXPECT_EQ(list.length(), rest) << other[0];
  }
}

TEST(PolyAreas, OneOutlineBecomesSimpleAreas) {
  const struct {
    const char* name;
    Points outline;
    const char* areas;
  } cases[] = {
      {"clockwise, with idle points", {{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 2}, {2, 0}, {0, 0}}, "4:4"},
      {"whisker", {{0, 0}, {2, 0}, {2, 2}, {3, 2.5}, {2, 2}, {0, 2}}, "4:4"},
      {"whisker at the start", {{-1, 1}, {0, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, "4:4"},
      {"keyhole", kKeyhole, "4:100[4:-4]"},
      {"joined corners", {{0, 0}, {1, 0}, {1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}, {0, 1}}, "4:4 4:1"},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "3:1 3:1"},
  };
  for (const auto& [name, outline, areas] : cases) {
    List list;
    EXPECT_EQ(list.createFrom(arrayOf(outline), 0), List::ok) << name;
    EXPECT_EQ(summaryOf(list), areas) << name;
  }
}

TEST(PolyAreas, BadOutlinesAreRefused) {
  // In turn: no corners, too few, three on one line, a coordinate that is not a number, and one
  // that is far too large.
  const Points bad[] = {{},
                        {{0, 0}, {1, 1}},
                        {{0, 0}, {2, 2}, {1, 1}},
                        {{0, 0}, {1, 0}, {NAN, 1}},
                        {{0, 0}, {1, 0}, {1, 1e300}}};
  for (const Points& outline : bad) {
    // The list starts with an area in it, so the length of 0 below shows that a refused call
    // empties the list.
    List list = listOf({polyAreaOf(kSquare)});
    const CGmPolyArea withBadHole = polyAreaOf(kSquare, {outline});
    EXPECT_EQ(list.createFrom(arrayOf(outline)), List::badOutline);
    EXPECT_EQ(list.length(), 0);
    EXPECT_EQ(list.unionOf(arrayOf(kSquare), arrayOf(outline)), List::badOutline);
    EXPECT_EQ(list.differenceOf(withBadHole, polyAreaOf(kSquare)), List::badOutline);
    EXPECT_EQ(list.unionOf(listOf({withBadHole})), List::badOutline);
    CGmModel model;
    EXPECT_FALSE(withBadHole.createTriangleModel(model, 1, 0));
  }
}

TEST(PolyAreas, HolesAndIslands) {
  // The hole is given counterclockwise, so its own signed area is +36. A result with -36 has had
  // the hole turned, and one with +36 has passed it through as it was.
  const CGmPolyArea frame = polyAreaOf(kSquare, {rectangleXy(2, 2, 8, 8)});
  const CGmPolyArea ring = polyAreaOf(rectangleXy(3, 3, 7, 7), {rectangleXy(4, 4, 5, 5)});
  const CGmPolyArea farAway = polyAreaOf(rectangleXy(20, 0, 21, 1));
  const auto plain = [](double left, double bottom, double right, double top) {
    return polyAreaOf(rectangleXy(left, bottom, right, top));
  };
  const std::pair<std::function<List::retValue(List&)>, const char*> cases[] = {
      {[&](List& r) { return r.unionOf(frame, ring); }, "4:16[4:-1] 4:100[4:-36]"},
      {[&](List& r) {
         return r.unionOf(listOf({frame, plain(3, 3, 5, 5), plain(4, 4, 6, 6)}));
       },
       "8:7 4:100[4:-36]"},
      {[&](List& r) {
         return r.unionOf(listOf({plain(0, 0, 2, 1), plain(4, 0, 6, 1), plain(1, 0, 5, 1)}));
       },
       "4:6"},
      {[&](List& r) { return r.intersectionOf(frame, plain(1, 1, 9, 9)); }, "4:64[4:-36]"},
      {[&](List& r) { return r.intersectionOf(frame, ring); }, ""},
      {[&](List& r) {
         return r.intersectionOf(listOf({plain(0, 0, 1, 4), plain(1, 0, 2, 4)}), listOf({plain(0, 1, 9, 2)}));
       },
       "4:2"},
      {[&](List& r) { return r.differenceOf(frame, plain(4, -1, 6, 11)); }, "8:28 8:28"},
      {[&](List& r) { return r.differenceOf(frame, plain(1, 1, 3, 3)); }, "4:100[8:-39]"},
      {[&](List& r) { return r.differenceOf(polyAreaOf(kSquare), ring); }, "4:100[4:-16] 4:1"},
      {[&](List& r) {
         return r.differenceOf(polyAreaOf(kSquare, {rectangleXy(3, 3, 4, 4), rectangleXy(5, 5, 7, 7)}),
                               polyAreaOf(rectangleXy(1, 1, 9, 9), {rectangleXy(2, 2, 8, 8)}));
       },
       "4:100[4:-64] 4:36[4:-1][4:-4]"},
      // What nothing touches keeps its direction.
      {[&](List& r) { return r.unionOf(frame, farAway); }, "4:100[4:36] 4:1"},
      {[&](List& r) { return r.differenceOf(frame, farAway); }, "4:100[4:36]"},
      {[&](List& r) {
         return r.differenceOf(listOf({frame, farAway}), listOf({farAway}));
       },
       "4:100[4:36]"},
  };
  for (const auto& [operation, expected] : cases) {
    List result;
    EXPECT_EQ(operation(result), List::ok) << expected;
    EXPECT_EQ(summaryOf(result), expected);
  }
}

TEST(PolyAreas, RandomListsObeyTheLawsOfSets) {
  for (const RandomPolygons::Kind kind : kAllPolygonKinds) {
    RandomPolygons random(kind);
    for (int round = 0; round < 100; ++round) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", round " << round);
      const List a = random.areas(), b = random.areas();
      List united = a, common, rest;
      united.append(b);
      // The list is argument and result at once, so the operation must not clear it before reading
      // it.
      ASSERT_EQ(united.unionOf(united), List::ok);
      ASSERT_EQ(common.intersectionOf(a, b), List::ok);
      ASSERT_EQ(rest.differenceOf(a, b), List::ok);
      for (int i = 0; i < kSamples; ++i) {
        const Vec3 p = random.sample();
        // Areas within one random list may overlap, so these are counts. Union and intersection
        // flatten them to one layer, but the difference keeps the layers of its first list: with
        // inA = 2 and inB = 0 the three results cover the point 1, 0 and 2 times.
        const int inA = timesCovered(a, p), inB = timesCovered(b, p);
        ASSERT_EQ(timesCovered(united, p), inA + inB > 0 ? 1 : 0) << p;
        ASSERT_EQ(timesCovered(common, p), inA * inB > 0 ? 1 : 0) << p;
        ASSERT_EQ(timesCovered(rest, p), inB > 0 ? 0 : inA) << p;
      }
    }
  }
}

TEST(PolyAreas, TrianglesCoverRandomAreasOnce) {
  for (const RandomPolygons::Kind kind : kAllPolygonKinds) {
    RandomPolygons random(kind);
    for (int round = 0; round < 150; ++round) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", round " << round);
      const CGmPolyArea area = random.area();
      CGmModel model;
      EXPECT_TRUE(area.createTriangleModel(model, 3, 7));
      for (const gm_node& node : nodesOf(recordOf(model))) ASSERT_TRUE(node.parameter == 3 && node.z == 7);

      // The triangles are gathered as separate areas, so a point under two of them counts twice.
      // The total area alone would miss an overlap that makes up for a gap.
      List triangles, exact;
      for (const Points& face : faceCornersOf(recordOf(model))) {
        ASSERT_EQ(face.size(), 3u);
        triangles.addBorderArea(arrayOf(face));
      }
      // Intersecting with a rectangle around everything resolves the random area into simple ones
      // whose areas can be added up. The rectangle must contain the whole area, or the two totals
      // would differ.
      exact.intersectionOf(listOf({area}), listOf({polyAreaOf(rectangleXy(-1, -1, 9, 9))}));
      EXPECT_NEAR(triangles.areaXy(), exact.areaXy(), 1e-3);
      for (int i = 0; i < kSamples; ++i) {
        const Vec3 p = random.sample();
        EXPECT_EQ(timesCovered(triangles, p), covers(area, p) ? 1 : 0) << p;
      }
    }
  }
}

TEST(PolyAreas, PerforatedPlateFarFromTheOrigin) {
  // Products of two such coordinates are near 4.9e19, where neighbouring doubles lie 8192 apart.
  // An area correct to within 1 therefore has to come from differences of coordinates.
  constexpr double kFar = 7e9;
  CGmPolyArea plate = polyAreaOf(rectangleXy(kFar, kFar, kFar + 1000, kFar + 1000));
  for (double x = kFar + 25; x < kFar + 1000; x += 100)
    for (double y = kFar + 25; y < kFar + 1000; y += 100)
      plate.addHole(arrayOf(rectangleXy(x, y, x + 50, y + 50)));
  CGmModel model;
  ASSERT_TRUE(listOf({plate, polyAreaOf(kKeyhole)}).createTriangleModel(model, 1, 0));
  double area = 0;
  for (const Points& face : faceCornersOf(recordOf(model))) area += shoelaceArea(face);
  // The plate is 1000 x 1000 less 10 x 10 holes of 50 x 50, which is 750000. The keyhole adds its
  // 96.
  EXPECT_NEAR(area, 750000 + 96, 1);
}

// Long strips side by side all overlap in x, though none meets another: the edges that meet are then found
// by the box tree rather than by a sweep in x, which would look at every two. The pieces come out exactly.
TEST(PolyAreas, ManyLongStripsSideBySideAreCutExactly) {
  constexpr int kStrips = 300;
  List strips;
  for (int i = 0; i < kStrips; ++i) strips.append(polyAreaOf(rectangleXy(0, 2 * i, 1000, 2 * i + 1)));
  List pieces;
  ASSERT_EQ(pieces.intersectionOf(strips, listOf({polyAreaOf(rectangleXy(100, -1, 200, 2 * kStrips))})),
            List::ok);
  ASSERT_EQ(pieces.length(), kStrips);
  std::vector<double> bottoms;
  for (int i = 0; i < pieces.length(); ++i) {
    Points corners = copyOf(pieces[i].border());
    // The test leaves open at which corner a piece starts, so the corners are put in order of y,
    // then x.
    std::ranges::sort(corners, [](Vec3 a, Vec3 b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
    const double y = corners.empty() ? -1 : corners[0].y;
    EXPECT_EQ(corners, (Points{{100, y}, {200, y}, {100, y + 1}, {200, y + 1}})) << i;
    bottoms.push_back(y);
  }
  // The order of the pieces is left open too. Sorted bottoms of 0, 2, 4 and so on show that no
  // strip is missing or cut twice.
  std::ranges::sort(bottoms);
  for (int i = 0; i < kStrips; ++i) EXPECT_EQ(bottoms[i], 2 * i);
}

TEST(PolyAreas, ContainersCopyDeeplyAndSurviveThemselves) {
  CGmPolyArea area = polyAreaOf(kSquare, {rectangleXy(4, 4, 6, 6)});
  // Both calls read from the memory that they are about to replace.
  EXPECT_TRUE(area.copyFrom(area) && area.setBorder(area.border().arrayPtr(), 4));
  EXPECT_EQ(area.areaXy(), 96);
  // A hole larger than its border gives 0, not 100 - 400.
  EXPECT_EQ(polyAreaOf(kSquare, {rectangleXy(0, 0, 20, 20)}).areaXy(), 0);

  List list = listOf({area});
  area.reset();
  // Seven doublings turn 1 area into 128, with the list as its own source while it grows. One is
  // removed below, which leaves 127 and makes 127 the first index past the end.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(list.append(list));
  EXPECT_TRUE(list.copyFrom(list));
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_FALSE(list.removeAt(list.length()));
  EXPECT_EQ(List(list).areaXy(), 127 * 96);
  // An index out of range yields an area with an empty border.
  EXPECT_EQ(list[-1].border().length() + list[127].border().length(), 0);
}

TEST(PolyAreas, ExhaustedMemoryIsNeverSuccess) {
  const GeometryWarnings silence;
  const List areas =
      listOf({polyAreaOf(kSquare, {rectangleXy(2, 2, 4, 4)}), polyAreaOf(rectangleXy(8, 8, 12, 12))});
  List result;
  failEachAllocation([&] { return result.unionOf(areas); },
                     [&](List::retValue status, bool failed) {
                       EXPECT_EQ(status, failed ? List::failed : List::ok);
                       // The union is 96 + 16 - 4 = 108, as the squares share 2 x 2. After a
                       // failure the result must be empty, not partly filled or left from an
                       // earlier attempt.
                       EXPECT_EQ(result.areaXy(), failed ? 0 : 108);
                     });
  // Exactly one of the two may be true: a call that lost an allocation must report it, and one
  // that lost none must succeed.
  const auto succeedsUnlessFailed = [](bool succeeded, bool failed) { EXPECT_NE(succeeded, failed); };
  failEachAllocation([&] { return result.copyFrom(areas); }, succeedsUnlessFailed);
  CGmModel model;
  failEachAllocation([&] { return areas.createTriangleModel(model, 1, 0); }, succeedsUnlessFailed);
}

}  // namespace
}  // namespace tervane::test

/*
 * Checks crossableEdges against a brute-force look at the corners of circles, a letter and random
 * polygons: the list must be in ascending order and hold each edge with a corner at least the
 * margin to its right. Further checks want no edges at all for a fine circle, a short list for a
 * dented one, and a full list for outlines that are collinear, far from the origin or hold a NaN.
 */
#include <gtest/gtest.h>

#include "geometry/core/polygons/pieces/crossable_edges.h"
#include "tests/support/polygons.h"

namespace tervane::test {
namespace {

constexpr double kMargin = 5e-5;

/// Whether some corner lies at least the margin to the right of edge `edge`, by looking at them all.
bool hasCornerBeyond(const Points& outline, size_t edge) {
  // Cross product over edge length is the signed distance from the edge's line, negative on the
  // right.
  const Vec3 from = outline[edge], to = outline[(edge + 1) % outline.size()];
  for (const Vec3& corner : outline)
    if (crossXy(to - from, corner - from) / length(to - from) <= -kMargin) return true;
  return false;
}

Points circle(int corners, double radius, double wobble = 0) {
  Points points;
  for (int i = 0; i < corners; ++i) {
    const double angle = kTwoPi * i / corners, r = radius + (i % 7 == 3 ? wobble : 0);
    points.push_back(Vec3{std::cos(angle), std::sin(angle)} * r + Vec3{40, -7});
  }
  return points;
}

TEST(CrossableEdges, ListEveryEdgeThatACornerLiesBeyond) {
  std::vector<std::pair<std::string, Points>> outlines = {
      {"fine circle", circle(3000, 250)},
      {"dented circle", circle(500, 10, -0.5)},
      {"bulging circle", circle(500, 10, 0.5)},
      {"clockwise circle", backwards(circle(64, 3))},
      {"letter L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
  };
  for (const RandomPolygons::Kind kind : kAllPolygonKinds) {
    RandomPolygons random(kind);
    for (int round = 0; round < 100; ++round) outlines.emplace_back("random", random.simple(12));
  }
  for (const auto& [name, outline] : outlines) {
    const std::vector<size_t> listed = crossableEdges(outline, kMargin);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end())) << name;
    // The check goes one way: an edge listed needlessly passes, a missing one fails.
    for (size_t edge = 0; edge < outline.size(); ++edge) {
      const bool isListed = std::binary_search(listed.begin(), listed.end(), edge);
      EXPECT_TRUE(isListed || !hasCornerBeyond(outline, edge)) << name << ", edge " << edge;
    }
  }
  EXPECT_TRUE(crossableEdges(circle(3000, 250), kMargin).empty());
  // Corners 3, 10, 17 and so on are pulled in, 71 of the 500, and both edges at each dent have a
  // corner on their right. So 142 edges must be listed; the bound leaves room for some more.
  EXPECT_LT(crossableEdges(circle(500, 10, -0.5), kMargin).size(), 250u);
}

TEST(CrossableEdges, AreAllEdgesWhereRoundingCouldDecide) {
  Points farAway = circle(16, 1);
  for (Vec3& p : farAway) p += Vec3{1e6, 0};
  Points withNoNumber = circle(16, 5);
  withNoNumber[3].x = std::numeric_limits<double>::quiet_NaN();
  const std::pair<std::string, Points> outlines[] = {
      {"on one line", {{0, 0}, {1, 0}, {2, 0}}}, {"far away", farAway}, {"no number", withNoNumber}};
  for (const auto& [name, outline] : outlines)
    EXPECT_EQ(crossableEdges(outline, kMargin).size(), outline.size()) << name;
}

}  // namespace
}  // namespace tervane::test

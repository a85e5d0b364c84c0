#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <tuple>

#include "geometry/solids/hiding/outline_location.h"
#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// Outlines of every kind that the edge lines must leave to the winding test, or answer as it does: convex
/// ones either way round, stars, slivers, repeated and collinear corners, corners that are no numbers, and
/// outlines that wind twice, at scales from far below the tolerances to far beyond a building.
std::vector<gm_node> randomOutline(std::mt19937& random, double scale) {
  std::uniform_real_distribution<double> part(0, 1);
  const int kind = static_cast<int>(random() % 9);
  const int corners = kind == 8 ? 5 + 2 * static_cast<int>(random() % 2) : 3 + static_cast<int>(random() % 8);
  const double cx = scale * (part(random) - 0.5), cy = scale * (part(random) - 0.5);
  const double squash = kind == 4 ? 1e-9 : 0.05 + part(random), turn = part(random) * kTwoPi;
  std::vector<Vec3> points;
  for (int i = 0; i < corners; ++i) {
    // Kind 8 winds twice, each turn the same way.
    const double angle = kind == 8 ? 2 * i * kTwoPi / corners : (i + 0.9 * part(random)) * kTwoPi / corners;
    const double radius = scale * (kind == 1 && i % 2 == 1 ? 0.2 + 0.7 * part(random) : 1);
    const double x = radius * std::cos(angle), y = squash * radius * std::sin(angle);
    points.push_back(
        {cx + x * std::cos(turn) - y * std::sin(turn), cy + x * std::sin(turn) + y * std::cos(turn), 0});
  }
  if (kind == 2) points.insert(points.begin() + 1, points[1]);
  if (kind == 3) points.insert(points.begin() + 1, (points[0] + points[1]) * 0.5);
  if (kind == 5) std::reverse(points.begin(), points.end());
  if (kind == 6) points[random() % points.size()].y = kNaN;
  if (kind == 7) points.push_back(points[0]);
  std::vector<gm_node> outline;
  for (const Vec3& p : points) outline.push_back(makeNode(GMNODE_PLINE_MIDPOINT, 0, p));
  return outline;
}

/// On and near the corners and edge lines, where the winding test decides by its tolerances, and anywhere.
Vec3 randomPoint(std::mt19937& random, const std::vector<gm_node>& outline, double scale) {
  std::uniform_real_distribution<double> part(0, 1), offset(-1, 1);
  const Vec3 a = vectorOf(outline[random() % outline.size()]),
             b = vectorOf(outline[random() % outline.size()]);
  const double nearness[] = {0, 1e-9, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1};
  const double near = nearness[random() % std::size(nearness)] * (random() % 2 == 0 ? 1 : scale);
  const Vec3 shift{near * offset(random), near * offset(random), 0};
  switch (random() % 5) {
    case 0: return a + shift;
    case 1: return a + (b - a) * part(random) + shift;
    case 2: return a + (b - a) * (3 * part(random) - 1) + shift;
    case 3: return random() % 50 == 0 ? Vec3{kNaN, 0, 0} : a + shift * 1e6;
    default: return Vec3{scale * offset(random), scale * offset(random), 0} * 2;
  }
}

TEST(OutlineLocator, AnswersAsTheWindingTest) {
  std::mt19937 random(5);
  const double scales[] = {1e-7, 1e-3, 1, 300, 1e5, 1e9, 1e14};
  int clearlyApart = 0;
  // A run keeps one locator for face after face: what it learnt of one outline must not leak into the next.
  OutlineLocator reused;
  for (int round = 0; round < 3000; ++round) {
    const double scale = scales[random() % std::size(scales)];
    const std::vector<gm_node> outline = randomOutline(random, scale);
    OutlineLocator locator;
    locator.reset(outline);
    reused.reset(outline);
    for (int i = 0; i < 40; ++i) {
      const Vec3 a = randomPoint(random, outline, scale), b = randomPoint(random, outline, scale);
      const OutlineLocation found = locator.locate(a), expected = locateInOutline(a, outline);
      ASSERT_EQ(found.place, expected.place) << round << " " << a;
      ASSERT_EQ(found.hitEdge, expected.hitEdge) << round << " " << a;
      ASSERT_EQ(found.arrivingEdge, expected.arrivingEdge) << round << " " << a;
      const OutlineLocation again = reused.locate(a);
      ASSERT_EQ(std::tuple(again.place, again.hitEdge, again.arrivingEdge),
                std::tuple(expected.place, expected.hitEdge, expected.arrivingEdge))
          << round << " " << a;
      ASSERT_EQ(reused.isClearlyApart(a, b), locator.isClearlyApart(a, b)) << round << " " << a << " " << b;
      // Nor what it was asked of this one before.
      OutlineLocator fresh;
      fresh.reset(outline);
      ASSERT_EQ(fresh.isClearlyApart(a, b), locator.isClearlyApart(a, b)) << round << " " << a << " " << b;
      if (!locator.isClearlyApart(a, b)) continue;
      ++clearlyApart;
      for (const double along : {0.0, 1e-9, 0.25, 0.5, 1 - 1e-9, 1.0}) {
        ASSERT_EQ(locateInOutline(a + (b - a) * along, outline).place, OutlineLocation::kOutside)
            << round << " " << a << " " << b << " " << along;
      }
    }
  }
  EXPECT_GT(clearlyApart, 1000);
}

}  // namespace
}  // namespace tervane::test

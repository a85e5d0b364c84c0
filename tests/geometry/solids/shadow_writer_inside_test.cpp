#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/solids/hiding/shadow_writer.h"

namespace tervane::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The writer keeps the room of an arc's rim from one arc to the next: what a longer arc left there must not
// reach a shorter one, so each record must be the one that a fresh writer gives, bit for bit.
TEST(ShadowWriter, EachArcFaceIsTheOneAFreshWriterGives) {
  const Vec3 view{0, 0, -1}, center{1, 2, 3}, up{0, 0, 1};
  const struct {
    Vec3 start, end;
    double step;
  } arcs[] = {
      {{11, 2, 3}, {11, 2, 3}, 0.01},               // a whole turn at a fine step: the most room
      {{11, 2, 3}, {-9, 2, 3}, kDefaultAngleStep},  // half a turn from the table
      {{11, 2, 3}, {1, 12, 3}, 0.3},                // a quarter at a coarse step
      {{11, 2, 3}, {11, 2.001, 3}, 0.3},            // too short to be open: a whole turn
      {{11, 2, 3}, {1, -8, 3}, 0},                  // three quarters at the default step
      {{1, 2, 3}, {11, 2, 3}, 0.1},                 // no radius: no record
      {{11, 2, 3}, {1, 12, 3}, kNaN},               // a step that is no number
      {{kNaN, 2, 3}, {1, 12, 3}, 0.1},              // a start that is no number
      {{11, 2, 3}, {1, 12, 3}, 0.5},                // a short rim after all of them
  };
  OwnedModel together;
  NodeWriter togetherOut(&together);
  ShadowWriter oneWriter(togetherOut, view);
  std::vector<gm_node> expected;
  for (const auto& [start, end, step] : arcs) {
    oneWriter.arcFace(center, up, start, end, step);
    OwnedModel alone;
    NodeWriter aloneOut(&alone);
    ShadowWriter(aloneOut, view).arcFace(center, up, start, end, step);
    expected.insert(expected.end(), alone.nodes, alone.nodes + alone.count);
  }
  ASSERT_EQ(together.count, std::ssize(expected));
  EXPECT_GT(together.count, 700);
  EXPECT_EQ(std::memcmp(together.nodes, expected.data(), expected.size() * sizeof(gm_node)), 0);
}

}  // namespace
}  // namespace tervane::test

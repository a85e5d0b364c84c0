/*
 * Runs character codes and strings through the stroke font and compares the appended nodes and the
 * returned advances with fixed numbers. The glyph test reads the raw nodes, and the width test
 * rests on the same advances, such as 38 for a space and 95 for a code without strokes.
 */
#include "tervane/geometry/stroke_font.h"

#include <set>

#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

TEST(StrokeFont, EveryGlyphIsDistinctAndStaysInItsCell) {
  std::set<std::string> pictures;
  for (uint16_t code = 1; code < 9000; ++code) {
    OwnedModel model;
    const double advance = zd_sysfont_add_char(&model, code, 5);
    if (model.count == 0) {
      ASSERT_EQ(advance, code == ' ' ? 38 : 95) << code;
      continue;
    }
    EXPECT_TRUE(pictures.emplace(reinterpret_cast<char*>(model.nodes), model.count * sizeof(gm_node)).second)
        << code;
    for (const gm_node& node : nodesOf(model)) {
      if (node.kind == GMNODE_CIRCLE_NORMAL || node.kind == GMNODE_CIRCLE_RADIUS) continue;
      const Vec3 p = vectorOf(node);
      EXPECT_TRUE(p.x > 0 && p.x < advance && p.y >= -33 && p.y <= 118 && p.z == 0) << code << p;
      EXPECT_TRUE(node.parameter == (node.kind == GMNODE_PLINE_ENDPOINT ? 0 : 5)) << code;
    }
  }
  EXPECT_EQ(pictures.size(), 85u);
}

TEST(StrokeFont, WidthsSumTheAdvances) {
  // A width is the sum of the advances times the size times 0.0075: 16.8 is 0.075 * 224, of which
  // the space gives 38.
  EXPECT_DOUBLE_EQ(zd_sysfont_textwidthw(WIDE("A B"), 10), 16.8);
  EXPECT_DOUBLE_EQ(zd_sysfont_textwidth("\xC5\xD8m", 100), 0.75 * (86 + 95 + 142));
  EXPECT_DOUBLE_EQ(zd_sysfont_textwidth(std::string(900, 'B').c_str(), 1), 0.75 * 799);
  EXPECT_EQ(zd_sysfont_textwidth(nullptr, 10), 0);
  EXPECT_EQ(zd_sysfont_textwidthw(nullptr, 10), 0);
}

TEST(StrokeFont, ADotIsAClosedDiamondOnTheGround) {
  OwnedModel model;
  ASSERT_EQ(zd_sysfont_add_dot(&model, 1, Vec3{10, 20, 7}.data(), 5), 0);
  std::vector<Vec3> points;
  for (const gm_node& node : nodesOf(model)) points.push_back(vectorOf(node));
  // The fifth point repeats the first to close the outline. The centre's height of 7 does not
  // reach the nodes.
  EXPECT_EQ(points, (std::vector<Vec3>{{10, 15}, {15, 20}, {10, 25}, {5, 20}, {10, 15}}));
}

}  // namespace
}  // namespace tervane::test

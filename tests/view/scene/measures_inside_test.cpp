/*
 * Checks the view's small calculations against tables of input and expected output: clipping a
 * line to a pixel rectangle, writing numbers and inches, snapping a point, and choosing a
 * dimension's text. The tests share no state. Only the dimension cases need a model, whose stored
 * texts a node reader hands on in the order they were written.
 */
#include <gtest/gtest.h>

#include <array>

#include "tervane/geometry/text_nodes.h"
#include "view/scene/camera/clipping.h"
#include "view/scene/camera/work_plane.h"
#include "view/scene/handle/units.h"
#include "view/scene/pictures/text_runs.h"

namespace tervane::test {
namespace {

using namespace view;

TEST(ViewClipping, KeepsWhatLiesWithinLeftEndFirst) {
  using Ends = std::optional<std::array<int, 4>>;
  // The borders at 40 and 30 still belong to the rectangle: on x + y = 40 the third line is kept
  // from (10, 30) to (40, 0). The fifth, on x + y = 80, passes outside the corner (40, 30). A NaN
  // coordinate keeps nothing.
  const std::tuple<Vec3, Vec3, Ends> cases[] = {
      {{50, 5}, {-10, 5}, {{0, 5, 40, 5}}},      {{10, -50}, {10.3, 90}, {{10, 0, 10, 30}}},
      {{0, 40}, {50, -10}, {{10, 30, 40, 0}}},   {{-20, 10}, {10, -20}, std::nullopt},
      {{30, 50}, {60, 20}, std::nullopt},        {{41, 0}, {50, 30}, std::nullopt},
      {{5, 5}, {std::nan(""), 5}, std::nullopt},
  };
  for (const auto& [a, b, expected] : cases) {
    const std::optional<PixelSpan> kept = ClipRect{0, 0, 40, 30}.clip(a, b);
    EXPECT_EQ(kept ? Ends({kept->from.x, kept->from.y, kept->to.x, kept->to.y}) : Ends(), expected) << a.x;
  }
}

TEST(ViewUnits, NumbersLoseTheirZerosAndInchesGetLowestFractions) {
  const std::tuple<double, int, const char*> numbers[] = {
      {12.5, 3, "12.5"}, {100, 0, "100"}, {100, 2, "100"}, {-0.001, 2, "0"}, {2.346, 2, "2.35"}};
  for (const auto& [value, decimals, text] : numbers) EXPECT_EQ(formatNumber(value, decimals), text);

  const std::pair<double, const char*> inches[] = {
      {0, "0"}, {-0.01, "0"}, {3, "3"}, {2.97, "3"}, {-0.5, "-1/2"}, {1.333, "1 1/3"}, {-2.375, "-2 3/8"}};
  // The tables are in inches but inchText takes millimetres.
  for (const auto& [value, text] : inches) EXPECT_EQ(inchText(value * 25.4), text);
}

TEST(ViewWorkPlane, SnapsToTheGridAndInLineUnlessTheStepIsZero) {
  WorkPlane plane;
  plane.orthoMode = true;
  EXPECT_TRUE(plane.snapped({125, -26, 7}) == (Vec3{150, -50, 7}));
  // From (10, 10) the x distance 115 exceeds the y distance 36, so y is held at 10 and x still
  // snaps to 150.
  EXPECT_TRUE(plane.snapped({125, -26, 7}, {10, 10, 0}) == (Vec3{150, 10, 7}));
  plane.snapStep = 0;
  EXPECT_TRUE(plane.snapped({125, 0, 7}) == (Vec3{125, 0, 7}));
}

TEST(ViewDimensions, SayTheirStoredTextOrTheirLengthBetweenPrefixAndSuffix) {
  constexpr uint16_t kWhole = 0x1000, kPrefix = 0x2000, kSuffix = 0x4000;
  const WideString tooLong(150, 'w');
  struct Case {
    uint16_t flags;
    std::vector<const WideChar*> stored;
    bool inInches;
    const char* text;
  };
  // Texts are taken in the order of the flags set, so a lone suffix is the first one stored. A
  // whole text wins over a prefix, a text without its flag is ignored, and 120.65 / 25.4 = 4.75
  // gives "4 3/4".
  const Case cases[] = {
      {0, {}, false, "120.65"},
      {0, {WIDE("left over")}, false, "120.65"},
      {kWhole, {WIDE("Wall")}, false, "Wall"},
      {kWhole | kPrefix, {WIDE("Wall"), WIDE("L=")}, false, "Wall"},
      {kPrefix | kSuffix, {WIDE("L="), WIDE(" mm")}, false, "L=120.65 mm"},
      {kSuffix, {WIDE(" mm")}, false, "120.65 mm"},
      {kPrefix, {}, false, "120.65"},
      {0, {}, true, "4 3/4"},
      {kWhole, {tooLong.c_str()}, false, nullptr},
  };
  for (const auto& [flags, stored, inInches, text] : cases) {
    OwnedModel model;
    for (const WideChar* part : stored) gm_wtext_buf(&model, part);
    NodeReader nodes(model);
    const WideString said = readDimensionText(nodes, flags, 120.65, {.inInches = inInches});
    EXPECT_EQ(said, text != nullptr ? toWide(text, kCodePageSystem) : tooLong.substr(0, 100)) << flags;
  }
}

}  // namespace
}  // namespace tervane::test

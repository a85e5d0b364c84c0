// What the outside reader of check_samples.py cannot see.

#include "tervane/geometry/dxf.h"

#include <bit>
#include <functional>
#include <sstream>

#include "geometry/core/nodes/writers/meshes.h"
#include "tervane/geometry/line_writers.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/byte_stream.h"
#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

// The qualified call reaches the stream helper of the enclosing namespace, which this overload
// would otherwise hide from ordinary lookup.
std::string textOf(const CGmDxf& dxf) { return test::textOf(dxf.stream()); }

TEST(Dxf, PaletteFollowsItsRule) {
  // Each row holds a palette index and the red, green and blue expected for it: index 11 must give
  // 255, 128, 128, and index 7 gives black.
  const std::array<short, 4> cases[] = {{1, 255, 0, 0},      {7, 0, 0, 0},       {8, 128, 128, 128},
                                        {11, 255, 128, 128}, {22, 166, 41, 0},   {60, 191, 255, 0},
                                        {104, 0, 128, 32},   {140, 0, 191, 255}, {180, 64, 0, 255},
                                        {249, 38, 19, 24},   {250, 84, 84, 84}};
  for (const auto& expected : cases) {
    std::array<short, 4> color{expected[0]};
    CGmDxf::acadColorToRgb(color[0], &color[1], &color[2], &color[3]);
    EXPECT_EQ(color, expected);
    // The search has to lead back to the index that the colour came from, so 255, 128, 128 must
    // yield 11 again and not a neighbour that is merely close.
    EXPECT_EQ(CGmDxf::nearestAcadColor(color[1], color[2], color[3]), color[0]);
  }
}

TEST(Dxf, EntityAxesFollowTheFormatsArbitraryAxisRule) {
  // Near the Z axis the X axis comes from the world's Y axis, elsewhere from its Z axis; Y completes a
  // right-handed system about the normal.
  const struct {
    // The tilts 0.01 and 0.02 lie on either side of 1/64 = 0.015625, the limit below which the
    // rule counts a normal as near the Z axis. The normal of length 2 shows that callers need not
    // pass a unit vector.
    Vec3 normal, x;
  } cases[] = {{kAxisZ, kAxisX},
               {-kAxisZ, -kAxisX},
               {{0.01, 0, 1}, unit(cross(kAxisY, {0.01, 0, 1}))},
               {{0.02, 0, 1}, unit(cross(kAxisZ, {0.02, 0, 1}))},
               {kAxisX, kAxisY},
               {{0, -2, 0}, kAxisX}};
  for (const auto& [normal, expectedX] : cases) {
    Vec3 x, y, point, unitNormal;
    CGmDxf::acadLocalCsAxis(normal.data(), x.data(), y.data());
    EXPECT_TRUE(isNear(x, expectedX)) << normal;
    EXPECT_TRUE(isNear(y, cross(unit(normal), x))) << normal;

    // The position is composed from known amounts along the local axes, so the conversion must
    // return exactly those amounts, 7, -3 and 2, and a direction along the local Y axis must come
    // out as 90 degrees.
    const Vec3 position = 7 * x - 3 * y + 2 * unit(normal), along = y;
    double degrees = 0;
    CGmDxf::acadLocalPosition(position.data(), along.data(), normal.data(), point.data(), unitNormal.data(),
                              degrees);
    EXPECT_TRUE(isNear(point, {7, -3, 2}, 1e-12)) << normal;
    EXPECT_TRUE(isNear(unitNormal, unit(normal))) << normal;
    EXPECT_EQ(degrees, 90) << normal;
    // A half turn may be reported as 180 or as -180, so the sign is dropped.
    EXPECT_EQ(std::abs(CGmDxf::acad2dRotationAngleDeg((-x).data(), normal.data())), 180) << normal;
  }
}

TEST(Dxf, RefusesUnknownStylesAndBlocks) {
  CGmDxf dxf;
  EXPECT_EQ(dxf.createTextStyle("", "txt", 1, 1), -1);
  // Nineteen styles of one's own fit; the twentieth is refused. That is why "20" cannot become the
  // default style below: it was never registered.
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(dxf.createTextStyle(std::to_string(i).c_str(), "txt", 1, 1), i < 20 ? 0 : -1);
  EXPECT_EQ(dxf.setDefaultTextStyle("20"), -1);
  // This style is found although the test creates none of that name.
  EXPECT_EQ(dxf.setDimTextStyle("standard", 1), 0);
  // No block was registered in this drawing, so the handle 0x1001 belongs to nothing, and both
  // defining and inserting it must fail.
  EXPECT_EQ(dxf.beginBlockDefinition(0x1001, kOrigin.data(), nullptr), -1);
  EXPECT_EQ(dxf.insert(0, nullptr, 0x1001, kOrigin.data(), kAxisZ.data(), 0, 0), -1);
  EXPECT_EQ(dxf.writeToFile(WIDE("empty.dxf")), -1);
}

TEST(Dxf, BlockNamesAreCleanAndUnique) {
  // The two buffers of four bytes hold three characters and the terminator. They show the cleaned
  // name without the unique ending, which is cut off, while the long buffers have room for both.
  char first[100], second[100], cut[4], controls[4];
  EXPECT_EQ(CGmDxf::createBlockName("a-b \xC4", first, sizeof first), 0);
  CGmDxf::createBlockName("\t\x7F\x1F", controls, sizeof controls);
  EXPECT_STREQ(controls, "___");
  CGmDxf::createBlockName("a-b \xC4", second, sizeof second);
  CGmDxf::createBlockName("a-b c", cut, sizeof cut);
  EXPECT_STRNE(first, second);
  EXPECT_STREQ(cut, "a_b");
  // Hyphen and space turn into underscores, but the byte 0xC4 above the ASCII range is kept. After
  // these 5 characters come 36 more, which make two calls with the same name differ.
  EXPECT_EQ(std::string(first, 5), "a_b_\xC4");
  EXPECT_EQ(std::string(first + 5).size(), 36u);
  EXPECT_EQ(std::string(first + 5).find_first_not_of("0123456789abcdef_"), std::string::npos);
}

TEST(Dxf, CopiesGoOnByThemselves) {
  CGmDxf original;
  original.headerSection(kOrigin.data(), kAxisX.data(), 1);
  const int32_t block = original.registerBlock(std::string(120, 'n').c_str());
  // The copy is taken after the header and the block exist, so it has to carry the text, the block
  // table and the handle counter with it. Restarting the original afterwards must not disturb any
  // of them.
  CGmDxf copy = original;
  original.beginDxf();
  EXPECT_EQ(copy.insert(0, nullptr, block, kOrigin.data(), kAxisZ.data(), 0, 0), 0);
  copy.endEntitiesSection();
  EXPECT_EQ(copy.stream().curPos(), 0);
  // The header was written before the insert took its handle, so the seed has to be filled in
  // later. The block and the insert use up 1001 and 1002, which leaves 1003 as the next free
  // handle.
  EXPECT_NE(textOf(copy).find("$HANDSEED\n5\n  1003\n"), std::string::npos);
  // The name of 120 characters is kept only up to 99.
  EXPECT_NE(textOf(copy).find("AcDbBlockReference\n2\n" + std::string(99, 'n') + "\n"), std::string::npos);
  EXPECT_EQ(textOf(original), "");
}

TEST(Dxf, ExhaustedMemoryLeavesNoPartialDrawing) {
  const GeometryWarnings warnings;
  CGmDxf dxf;
  // The same drawing object serves every attempt, so beginDxf must also clear what a failed
  // attempt left behind. The results of the calls in between are ignored: a failure has to be
  // remembered until endEntitiesSection reports it.
  failEachAllocation(
      [&] {
        dxf.beginDxf();
        dxf.headerSection(kOrigin.data(), kAxisX.data(), 1);
        dxf.addLayerTableRec("a layer with a long name", nullptr, 7, 1);
        dxf.endLayerTable();
        dxf.line(dxf.registerBlock("block"), "a layer with a long name", kOrigin.data(), kAxisX.data(), 1);
        return dxf.endEntitiesSection();
      },
      [&](int status, bool failed) {
        // Text is present exactly when the drawing succeeded; after a failure the stream must be
        // empty and not hold a drawing that stops halfway.
        EXPECT_EQ(status == 0, dxf.stream().dataLen() > 0);
        // The status -2 is accepted only if an allocation really failed in that attempt.
        EXPECT_TRUE(status == 0 || (failed && status == -2));
        EXPECT_TRUE(status != 0 || textOf(dxf).find("AcDbEntity\n8\na layer") != std::string::npos);
      });
}

// A run that the end of the model cuts short writes nothing, not even where the nodes that it has would make
// an entity alone; what comes before it is written as ever.
TEST(Dxf, NothingOfARunCutShortIsWritten) {
  const auto drawingOf = [](const gm_model& model) {
    CGmDxf dxf;
    EXPECT_EQ(dxf.writeGmModel(0, nullptr, 0, 0, CGmDxf::kColorModeFromModel, 0, &model), 0);
    return textOf(dxf);
  };
  OwnedModel whole;
  gm_line(&whole, 1, kOrigin.data(), kAxisX.data());
  gm_circle(&whole, 1, kOrigin.data(), kAxisZ.data(), 100);
  // Entities alone are written here, without header or tables, so the two texts can be compared as
  // a whole, handles included.
  const std::string expected = drawingOf(whole);

  const gm_node lineStart = makeNode(GMNODE_PLINE_STARTPOINT, 1, {0, 50, 0}),
                lineEnd = makeNode(GMNODE_PLINE_ENDPOINT, 0, {70, 50, 0});
  const gm_node circle[] = {makeNode(GMNODE_CIRCLE_CENTER, 1), makeNode(GMNODE_CIRCLE_NORMAL, 0, kAxisZ),
                            makeNode(GMNODE_CIRCLE_RADIUS, 0, {30, 0, 0})};
  // Each list opens with the head of a longer run and goes on with nodes that form a complete line
  // or circle by themselves. A writer that skipped only the head and read on would draw those, and
  // the text would differ.
  const std::vector<gm_node> cutRuns[] = {
      {makeNode(GMNODE_ARC_CENTER, 1), lineStart, lineEnd},
      {makeNode(GMNODE_TXTLINE_POS, 1), circle[0], circle[1], circle[2]},
      {makeNode(GMNODE_MESH_STARTPOINT, 1), lineStart, lineEnd},
      {makeNode(GMNODE_SURFACE_HEADER, kSurfaceFlatGrid, {2, 2, 0}), lineStart, lineEnd, lineStart, lineEnd}};
  for (const std::vector<gm_node>& cut : cutRuns) {
    OwnedModel model;
    gm_model_append_model(&model, &whole);
    for (const gm_node& node : cut) gm_model_append_node(&model, &node);
    EXPECT_EQ(drawingOf(model), expected) << cut.front().kind;
  }
}

TEST(Dxf, EntitiesWithNumbersThatAreNotFiniteAreRefusedWhole) {
  // The value 1e308 is finite, but as an angle in radians it overflows when multiplied by about
  // 57.3 to give degrees. The check therefore has to look at the converted number, not just at the
  // argument.
  const double nan = NAN, inf = INFINITY, huge = 1e308;
  // One component that is not finite must be enough to refuse a point.
  const Vec3 p{1, 2, 3}, q{4, 5, 6}, bad{1, nan, 3}, far{inf, 0, 0};
  const struct {
    const char* name;
    std::function<int(CGmDxf&, int32_t block)> write;
  } cases[] = {
      {"line", [&](CGmDxf& dxf, int32_t) { return dxf.line(0, nullptr, p.data(), bad.data(), 1); }},
      {"arc radius",
       [&](CGmDxf& dxf, int32_t) { return dxf.arc(0, "0", p.data(), kAxisZ.data(), nan, 0, 1, 1); }},
      {"arc angle in degrees",
       [&](CGmDxf& dxf, int32_t) { return dxf.arc(0, "0", p.data(), kAxisZ.data(), 1, 0, huge, 1); }},
      {"circle", [&](CGmDxf& dxf, int32_t) { return dxf.circle(0, "0", p.data(), far.data(), 2, 1); }},
      {"ellipse",
       [&](CGmDxf& dxf, int32_t) {
         return dxf.ellipse(0, "0", p.data(), kAxisZ.data(), kAxisX.data(), 0.5, 0, inf, 1);
       }},
      {"polyline vertex", [&](CGmDxf& dxf, int32_t) { return dxf.polyLineVertex(0x2000, bad.data(), 1); }},
      {"mesh vertex", [&](CGmDxf& dxf, int32_t) { return dxf.polyMeshVertex(0x2000, far.data(), 1); }},
      {"3dface", [&](CGmDxf& dxf,
                     int32_t) { return dxf.face3d(0, "0", p.data(), q.data(), p.data(), bad.data(), 0, 1); }},
      {"solid", [&](CGmDxf& dxf,
                    int32_t) { return dxf.solid2d(0, "0", bad.data(), q.data(), p.data(), q.data(), 1); }},
      {"text height",
       [&](CGmDxf& dxf, int32_t) {
         return dxf.text(0, "0", nullptr, p.data(), kAxisX.data(), nullptr, INFINITY, 0, "A");
       }},
      {"text normal",
       [&](CGmDxf& dxf, int32_t) {
         return dxf.text(0, "0", nullptr, p.data(), kAxisX.data(), bad.data(), 2, 0, "A");
       }},
      {"text direction",
       [&](CGmDxf& dxf, int32_t) {
         return dxf.text(0, "0", nullptr, p.data(), bad.data(), nullptr, 2, 0, "A");
       }},
      {"insert", [&](CGmDxf& dxf,
                     int32_t block) { return dxf.insert(0, "0", block, p.data(), kAxisZ.data(), nan, 1); }},
  };
  for (const auto& [name, write] : cases) {
    CGmDxf dxf;
    const int32_t block = dxf.registerBlock("block");
    // The length is taken after the block is registered, so the comparison below sees only what
    // the refused entity wrote.
    const int32_t before = dxf.stream().dataLen();
    EXPECT_EQ(write(dxf, block), -1) << name;
    EXPECT_EQ(dxf.stream().dataLen(), before) << name;
    // Nor does it take a handle.
    dxf.line(0, nullptr, p.data(), q.data(), 1);
    // The block has taken the handle before this one, so the valid line gets 1002. Had the refused
    // entity used up a number, the line would show 1003.
    EXPECT_NE(textOf(dxf).find("LINE\n5\n1002\n"), std::string::npos) << name;
  }
}

TEST(Dxf, ModelsLeaveOutWhatIsNotFinite) {
  OwnedModel model;
  gm_model_append_xyz(&model, GMNODE_PLINE_STARTPOINT, 0, 0, 0, 0);
  gm_model_append_xyz(&model, GMNODE_PLINE_MIDPOINT, 0, NAN, 0, 0);
  gm_model_append_xyz(&model, GMNODE_PLINE_ENDPOINT, 0, 1, 1, 0);
  // A grid of two by two whose last vertex is not finite.
  gm_model_append_xyz(&model, GMNODE_MESH_STARTPOINT, 0, 0, 0, 0);
  gm_model_append_xyz(&model, GMNODE_MESH_MIDPOINT, 2, 1, 0, 0);
  gm_model_append_xyz(&model, GMNODE_MESH_MIDPOINT, 2, 0, 1, 0);
  gm_model_append_xyz(&model, GMNODE_MESH_ENDPOINT, 0, 1, 1, INFINITY);
  gm_model_append_xyz(&model, GMNODE_PFACE_STARTPOINT, 0, 0, 0, 0);
  gm_model_append_xyz(&model, GMNODE_PFACE_MIDPOINT, 0, 1, 0, 0);
  gm_model_append_xyz(&model, GMNODE_PFACE_ENDPOINT, 0, 1, 1, 0);
  CGmDxf dxf;
  // Leaving entities out is not an error; the model as a whole still succeeds.
  ASSERT_EQ(dxf.writeGmModel(0, nullptr, 0, 0, CGmDxf::kColorModeByLayer, 0, &model), 0);
  const std::string text = textOf(dxf);
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
  // This search also covers POLYLINE, which contains the word. The polyline with one bad vertex is
  // dropped entirely, not bridged from its first vertex to its last.
  EXPECT_EQ(text.find("LINE"), std::string::npos);
  EXPECT_EQ(text.find("POLYLINE"), std::string::npos);
  EXPECT_EQ(text.find("VERTEX"), std::string::npos);
  // The face behind the two damaged runs is still written, so skipping them does not lose the
  // reader's place.
  EXPECT_NE(text.find("3DFACE"), std::string::npos);
}

TEST(Dxf, DamagedModelsKeepTheGroupsPaired) {
  const uint16_t kinds[] = {GMNODE_PLINE_STARTPOINT, GMNODE_PLINE_ENDPOINT,  GMNODE_ARC_CENTER,
                            GMNODE_CIRCLE_CENTER,    GMNODE_TXTLINE_POS,     GMNODE_TXTLINE_BUF,
                            GMNODE_TXT_WBUF,         GMNODE_DIMTXT_NORMAL,   GMNODE_PFACE_STARTPOINT,
                            GMNODE_PFACE_MIDPOINT,   GMNODE_MESH_STARTPOINT, GMNODE_SURFACE_HEADER,
                            GMNODE_SURFACE_COLOR};
  // The bytes of the last value are line feeds and carriage returns. If they were written as text
  // unchanged, they would add lines and shift the pairs checked below. The value 1e300 is finite
  // but overflows when squared.
  const double values[] = {0, 1, 2, 3, -5, 1e300, NAN, std::bit_cast<double>(0x0A0D0A0D0A0D0A0D)};
  Random random;
  const auto value = [&] { return values[random.below(std::ssize(values))]; };
  for (int round = 0; round < 500; ++round) {
    OwnedModel model;
    // A model has 0 to 13 nodes, so the empty one occurs too. Three times out of four the
    // parameter is a small number from 0 to 6, otherwise any 16-bit value.
    for (int left = random.below(14); left > 0; --left)
      gm_model_append_xyz(&model, kinds[random.below(std::ssize(kinds))],
                          random.below(4) != 0 ? random.below(7) : random.below(0x10000), value(), value(),
                          value());
    CGmDxf dxf;
    ASSERT_EQ(dxf.writeGmModel(0, nullptr, 0, 0, CGmDxf::kColorModeFromModel, round % 2, &model), 0);
    std::istringstream lines(textOf(dxf));
    // A DXF text alternates between a line with a group code and a line with its value. One line
    // too many or too few would put a value where a code is expected.
    for (std::string code, text; std::getline(lines, code);) {
      ASSERT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
      // An empty code passes the search for other characters above, so it is ruled out here,
      // together with a code that has no value line after it.
      ASSERT_TRUE(std::getline(lines, text) && !code.empty());
    }
  }
}

}  // namespace
}  // namespace tervane::test

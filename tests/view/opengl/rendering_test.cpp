/*
 * Draws small models through the OpenGL picture modes and checks the result pixel by pixel, by
 * picking and by return code. Most tests fill the fixture's sheet with a model, draw it to a
 * bitmap by GDI, GDI+ or a PNG file, and compare places and colours with values worked out from
 * the geometry. World y points up and picture rows count down, so a point at y lies at row 200 -
 * y. The shared sheet starts in rendered mode, and each test sets its own lamps, view and textures
 * before it draws. The window test makes its own view and counts handles around its whole life.
 */
#include "foundation/io/bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user/test_window.h"
#include "tests/view/paint/sheet.h"

namespace tervane::test {
namespace {

constexpr Colour kBackground{128, 128, 128};

// Rounds to the nearest channel value, so 0.77 gives 196 and 0.4 gives 102. The 196 in the colours
// of other tests is the same 0.77 of a full channel.
Colour grey(double level) {
  const auto channel = static_cast<uint8_t>(std::lround(255 * level));
  return {channel, channel, channel};
}

// The tolerance of 3 in each channel leaves room for rounding in the renderer. The colour comes in
// as variable arguments because the commas in a braced one would otherwise split it into several
// macro arguments.
#define EXPECT_COLOUR(actual, ...) EXPECT_TRUE((actual).isNear(__VA_ARGS__, 3)) << (actual) << ' '

// The box is placed by its middle, so half of its 80 by 40 is added to the corner. A corner of
// {20, 140, 0} covers x 20 to 100 and y 140 to 180, which is columns 20 to 99 and rows 20 to 59.
// The colour has to go into the model before the box it applies to.
OwnedModel plate(Colour colour, Vec3 corner, double transparency = 0) {
  OwnedModel model;
  gm_surface_color_rgb(&model, 0, colour.red, colour.green, colour.blue);
  if (transparency > 0) gm_material_prop(&model, CGmModelFlags::kMaterialTransparency, transparency, 0, 0);
  gm_box(&model, (corner + Vec3{40, 20, 0}).data(), kAxisX.data(), kAxisZ.data(), 80, 40, 1, 1, 0);
  return model;
}

/// Leaves one white lamp that gives diffuse light only.
void lightOnlyBy(zd_handle_type* view, zd_lamp_type type, Vec3 position, Vec3 spot = {}) {
  // Writing the zeroed data first turns lamp 2 off, and the ambient light goes to zero as well.
  // Whatever lamp 1 does not reach is therefore black, which the tests count on. Fields not set
  // below stay zero.
  zd_lampdatatype lamp{};
  zd_set_lampdata(view, 2, &lamp);
  zd_set_global_ambient_light(view, 0, 0, 0);
  lamp.on = 1;
  lamp.type = type;
  lamp.spotCutoff = 30;
  for (int i = 0; i < 3; ++i) {
    lamp.position[i] = static_cast<float>(position[i]);
    lamp.spotDirection[i] = static_cast<float>(spot[i]);
    lamp.diffuse[i] = 1;
  }
  zd_set_lampdata(view, 1, &lamp);
}

class Rendering : public testing::Test {
 protected:
  // Returns 0 when nothing is hit. The call must answer exactly 1 or 0, in step with whether it
  // wrote an id, because the comparison with a bool allows no other value.
  uint32_t pick(int x, int y, uint16_t skipTransparent = 0, uint16_t includeUnpickable = 0) {
    uint32_t id = 0;
    const int found = zd_obj_find_without_wnd(sheet_, x, y, skipTransparent, includeUnpickable, &id);
    EXPECT_EQ(found, id != 0);
    return id;
  }

  Sheet sheet_{ZD_PICTURE_RENDERED};
};

TEST_F(Rendering, SurfacesStandUprightInTheColoursOfTheLightingEquation) {
  // The nearer, transparent plate is added before the opaque one behind it, so blending in the
  // plain order of adding would lose the red underneath.
  sheet_.add(plate(kBlue, {60, 130, 10}, 30));
  sheet_.add(plate(kRed, {20, 140, 0}));
  const TempFolder folder;
  const TestPath file = folder.file("rendered.png");
  ASSERT_EQ(zd_draw_to_png(sheet_, file.wide.c_str()), 0);

  // Both faces of the plate are seen through, and each lets 0.3 pass.
  for (const Picture& picture : {Picture::fromPng(file.read()), sheet_.byGdi()}) {
    EXPECT_BOX(picture.boxOf({196, 0, 0}, 2), 1, 20, 20, 99, 59);
    // Two faces let 0.3 * 0.3 = 0.09 through: 196 * 0.09 is about 18 of the red, and the blue
    // faces add 196 * 0.91, about 179. At column 120 the grey background lies behind instead, and
    // 128 * 0.09 adds about 12 to each channel.
    EXPECT_COLOUR(picture.at(80, 45), {18, 0, 179});
    EXPECT_COLOUR(picture.at(120, 45), {12, 12, 190});
    EXPECT_COLOUR(picture.at(199, 199), kBackground);
  }

  zd_enable_fnc(sheet_, ZD_OPTION_PERSPECTIVE);
  // Without perspective the two plates together span columns 20 to 139 and rows 20 to 69. Here 120
  // columns become 74 and 50 rows become 29, about 0.6 of each.
  const PixelBox shrunk = sheet_.byGdiplus().boxOfAllBut(kBackground, 2);
  EXPECT_BOX(shrunk, 2, 12, 92, 85, 120);
}

TEST_F(Rendering, EverySolidIsLitOnTheSideThatShows) {
  // The slanted axis keeps the solids from being seen straight along or across it. The side vector
  // is at right angles to it, as the solids that need a second direction expect.
  const Vec3 middle{100, 100, 0}, slant = unit({1, 0.3, 0.6}), side = unit(cross(slant, kAxisZ));
  const Vec3 start = middle - 40 * slant, end = middle + 40 * slant;
  OwnedModel solids[8];
  for (OwnedModel& model : solids) gm_surface_color_rgb(&model, 100, 255, 255, 255);
  gm_box(&solids[0], middle.data(), slant.data(), side.data(), 90, 60, 50, 1, 0);
  gm_ball(&solids[1], middle.data(), 60, 1, 0);
  gm_cduct(&solids[2], middle.data(), slant.data(), 70, 80, 1, 0);
  gm_elbow(&solids[3], middle.data(), slant.data(), side.data(), 50, 50, 1, 0);
  gm_torus(&solids[4], middle.data(), slant.data(), 50, 20, 1, 0);
  gm_nut(&solids[5], middle.data(), slant.data(), side.data(), 6, 70, 50, 1, 0);
  // Both end directions point out of the solid, which is why the one at the start is negated.
  gm_creduction(&solids[6], start.data(), (-slant).data(), 80, end.data(), slant.data(), 40, 1, 0);
  gm_rcreduction(&solids[7], start.data(), (-slant).data(), 50, end.data(), slant.data(), side.data(), 70, 60,
                 1, 0);

  // The lamp shines from the viewer, so every face that shows should catch some light. A face
  // whose normal points inwards gets none and comes out black.
  lightOnlyBy(sheet_, ZD_LAMP_VIEW_DIRECTION, kAxisZ);
  for (const OwnedModel& model : solids) {
    // The declarators run from left to right: the first puts the model on the sheet, and the
    // second draws that same model by the other way out. Swapping them would draw the previous
    // solid.
    const Picture flipped = sheet_.holding(model).byGdiplus(), direct = sheet_.byGdi();
    const int covered = Sheet::kSide * Sheet::kSide - flipped.count(kBackground, 1);
    EXPECT_GT(covered, 2000) << &model - solids;
    // A few black pixels are let through for faces seen almost edge on. With the least cover of
    // 2000 that is fewer than 66 pixels, far less than one wrongly turned face would give.
    EXPECT_LT(flipped.count(kBlack), covered / 30) << &model - solids;
    EXPECT_LT(direct.count(kBlack), covered / 30) << &model - solids;
  }
}

TEST_F(Rendering, LampsFollowTheViewOrTheWorldByTheirType) {
  OwnedModel ball;
  gm_surface_color_rgb(&ball, 100, 255, 255, 255);
  gm_ball(&ball, kOrigin.data(), 60, 1, 0);
  sheet_.add(ball);
  // The view looks from negative y with z up. The direction to the eye is thus -y in world terms
  // but +z in view terms, and a lamp handled in the wrong system would leave the middle of the
  // ball dark.
  const zd_viewinfo front{0, 0, 1, 1, {0, -1, 0}, {0, 0, 1}};
  zd_viewinfo_set(sheet_, &front);

  for (const zd_lamp_type type : {ZD_LAMP_VIEW_DIRECTION, ZD_LAMP_WORLD_DIRECTION, ZD_LAMP_VIEW_POSITION,
                                  ZD_LAMP_WORLD_POSITION, ZD_LAMP_ABOUT_VIEWPORT, ZD_LAMP_ABOUT_PICTURE}) {
    // This leans on the numbers of the enum: an odd type gets its vector in view coordinates, an
    // even one in world coordinates. A new lamp type must keep to that or be chosen for here.
    const Vec3 towardsEye = type % 2 == 1 ? kAxisZ : -kAxisY;
    const double away = type < ZD_LAMP_ABOUT_VIEWPORT ? 500 : 5;
    // The spot points back from the lamp at the ball, so the cutoff of 30 does not darken the
    // middle. All six types must then give the same grey, 102.
    lightOnlyBy(sheet_, type, towardsEye * away, -towardsEye);
    EXPECT_COLOUR(sheet_.byGdiplus().at(100, 100), grey(0.4)) << int{type};
  }
  // The lamp stays in front of the ball but its spot now points along x, at right angles to the
  // way to the ball and so far outside the cutoff.
  lightOnlyBy(sheet_, ZD_LAMP_WORLD_POSITION, {0, -500, 0}, kAxisX);
  EXPECT_COLOUR(sheet_.byGdiplus().at(100, 100), kBlack);
}

TEST_F(Rendering, LinesAndMaterialPropertiesHaveTheirOwnColours) {
  // Pens of width -8 and 8 both come out about four pixels wide at this scale: the line at row 10
  // covers rows 8 to 11, and the circle reaches about two pixels beyond its radius of 30.
  zd_create_pen(sheet_, 1, PS_SOLID, -8, 255, 0, 0);
  zd_create_pen(sheet_, 2, PS_SOLID, 8, 0, 0, 255);
  OwnedModel model = lineModel({10, 190}, {60, 190}, 1);
  gm_circle(&model, 2, Vec3{150, 150}.data(), kAxisZ.data(), 30);
  zd_create_pen(sheet_, 3, PS_SOLID, 8, 255, 255, 0);
  gm_arc(&model, 3, Vec3{150, 60}.data(), kAxisZ.data(), Vec3{180, 60}.data(), Vec3{150, 90}.data());
  // The surface is black, so the green of this box can come from the emission alone. It is
  // expected at full strength, not at the 0.77 of a lit surface.
  gm_surface_color_rgb(&model, 0, 0, 0, 0);
  gm_material_prop(&model, CGmModelFlags::kMaterialEmission, 0, 1, 0);
  gm_box(&model, Vec3{50, 50}.data(), kAxisX.data(), kAxisZ.data(), 20, 20, 1, 1, 0);
  const Picture picture = sheet_.holding(model).byGdiplus();
  EXPECT_BOX(picture.boxOf(kRed, 10), 1, 10, 8, 59, 11);
  EXPECT_BOX(picture.boxOf(kBlue, 10), 2, 118, 18, 181, 81);
  EXPECT_BOX(picture.boxOf(kGreen, 10), 1, 40, 140, 59, 159);
  // The arc runs anticlockwise from (180, 60) to (150, 90), a quarter that fills columns 150 to
  // 180 and rows 110 to 140. Run the other way, it would reach far below and to the left.
  EXPECT_BOX(picture.boxOf({255, 255, 0}, 10), 2, 150, 110, 180, 140);
}

TEST_F(Rendering, NothingOfARunCutShortIsDrawnAsLines) {
  zd_create_pen(sheet_, 1, PS_SOLID, -8, 255, 0, 0);
  zd_create_pen(sheet_, 2, PS_SOLID, -8, 0, 0, 255);
  // An arc, and a skin of two sections, the first of which would make a line alone.
  const std::vector<gm_node> cutRuns[] = {
      {makeNode(GMNODE_ARC_CENTER, 2, {100, 100, 0}), makeNode(GMNODE_PLINE_STARTPOINT, 2, {150, 30, 0}),
       makeNode(GMNODE_PLINE_ENDPOINT, 0, {150, 170, 0})},
      {makeNode(GMNODE_SKIN_HEADER, 2, {2, 2, 0}), makeNode(GMNODE_PLINE_STARTPOINT, 2, {150, 30, 0}),
       makeNode(GMNODE_PLINE_ENDPOINT, 0, {150, 170, 0})}};
  for (const std::vector<gm_node>& cut : cutRuns) {
    // The whole red line comes first in the model, so the test also shows that a cut run does not
    // take down what precedes it. A stray blue line would stand at column 150.
    OwnedModel model = lineModel({10, 190}, {60, 190}, 1);
    for (const gm_node& node : cut) gm_model_append_node(&model, &node);
    const Picture picture = sheet_.holding(model).byGdiplus();
    EXPECT_BOX(picture.boxOf(kRed, 10), 1, 10, 8, 59, 11) << cut.front().kind;
    EXPECT_EQ(picture.count(kBlue, 10), 0) << cut.front().kind;
  }
}

TEST_F(Rendering, VertexColoursBlendAcrossAGrid) {
  CGmModel grid;
  ASSERT_TRUE(grid.addColorMesh(2, 2, 0, 0));
  // Each pass adds one row of the grid, red at x 20 and blue at x 180. Column 25 is 5/160 of the
  // way across and still almost pure red, while column 100 is halfway and holds equal parts.
  for (const double y : {40, 160}) {
    ASSERT_TRUE(grid.addColorMeshPoint({20, y, 0}, 255, 0, 0));
    ASSERT_TRUE(grid.addColorMeshPoint({180, y, 0}, 0, 0, 255));
  }
  const Picture picture = sheet_.holding(*static_cast<const gm_model*>(grid)).byGdiplus();
  const Colour left = picture.at(25, 100), middle = picture.at(100, 100), right = picture.at(175, 100);
  EXPECT_TRUE(left.red > 150 && left.blue < 20) << left;
  EXPECT_TRUE(right.blue > 150 && right.red < 20) << right;
  EXPECT_TRUE(std::abs(middle.red - middle.blue) < 10 && middle.red > 50) << middle;
}

TEST_F(Rendering, TexturesRepeatByTheirSizeMode) {
  struct Case {
    int16_t mode;
    double sx, sy;
    int tileWidth, tileHeight;
  };
  // The mesh is 160 by 120. Stretching ignores the sizes of 7. Whole repeats round the count up:
  // 160 / 50 = 3.2 becomes 4 tiles of 40, and 120 / 100 = 1.2 becomes 2 tiles of 60. In the last
  // case v takes the 64 of u, whatever the shape of the image.
  const Case cases[] = {{ZD_TEXTURE_STRETCH_U | ZD_TEXTURE_STRETCH_V, 7, 7, 160, 120},
                        {ZD_TEXTURE_REPEAT_U | ZD_TEXTURE_REPEAT_V, 100, 48, 100, 48},
                        {ZD_TEXTURE_WHOLE_REPEATS_U | ZD_TEXTURE_WHOLE_REPEATS_V, 50, 100, 40, 60},
                        {ZD_TEXTURE_REPEAT_U | ZD_TEXTURE_V_LIKE_U, 64, 7, 64, 64}};
  // The last one drops the 14 bytes of the bitmap file header, so an image that starts at its info
  // header must load too.
  const std::string files[] = {quarters(8, 4).toPng(), quarters(4, 16).toBmp(),
                               quarters(4, 4).toBmp().substr(14)};
  OwnedModel model;
  gm_texture_ref(&model, 700, 0, 255, 255, 255);
  // The first row of a mesh runs along the texture's u axis.
  gm_mesh_quad(&model, Vec3{20, 160}.data(), Vec3{180, 160}.data(), Vec3{20, 40}.data(), Vec3{180, 40}.data(),
               1, 0);
  sheet_.add(model);
  // The texture does not exist yet, so the mesh shows the plain white of its reference, lit like
  // any other surface. The same is expected again once the textures are released.
  EXPECT_COLOUR(sheet_.byGdiplus().at(100, 100), grey(0.77));

  size_t turn = 0;
  for (const auto& [mode, sx, sy, width, height] : cases) {
    const std::string& file = files[turn++ % std::size(files)];
    ASSERT_EQ(zd_create_texture(sheet_, 700, dataOf(file), sizeOf(file), mode, sx, sy), 700);
    const Picture picture = sheet_.byGdiplus();
    // The four probes lie two pixels inside the quarters of the first tile, red, green, blue and
    // black. Mirrored, swapped or wrongly sized tiles fail at one of them.
    EXPECT_COLOUR(picture.at(20 + width / 2 - 2, 40 + height / 2 - 2), {196, 0, 0}) << mode;
    EXPECT_COLOUR(picture.at(20 + width - 2, 40 + 2), {0, 196, 0}) << mode;
    EXPECT_COLOUR(picture.at(20 + 2, 40 + height - 2), {0, 0, 196}) << mode;
    EXPECT_COLOUR(picture.at(20 + width / 2 + 2, 40 + height / 2 + 2), kBlack) << mode;
  }
  // An id of 0 asks for a free one, which is one above the highest in use, here 700.
  EXPECT_EQ(zd_create_texture(sheet_, 0, dataOf(files[0]), sizeOf(files[0]), 0, 1, 1), 701);
  EXPECT_EQ(zd_release_textures(sheet_), 0);
  EXPECT_COLOUR(sheet_.byGdiplus().at(100, 100), grey(0.77));
}

TEST_F(Rendering, UnusableTextureImagesAreToldApart) {
  const std::string bmp = Picture(8, 8).toBmp(), png = Picture(8, 8).toPng();
  const auto patched = [&](size_t offset, uint32_t value) {
    std::string file = bmp;
    // Overwrites four bytes of the copy. In a bitmap file offset 14 is the size of the info
    // header, 28 the bits per pixel and 46 the number of palette colours.
    storeUnaligned<uint32_t>(&file[offset], value);
    return file;
  };
  // The length has to be given, since the literal holds zero bytes and would otherwise end at the
  // first of them.
  const std::string oldHeader("\x0C\0\0\0\x04\0\x04\0\x01\0\x18\0", 12);
  // Two palette colours need 8 more bytes, hence the appended digits. 0x40000000 colours of 4
  // bytes make 2^32, which wraps to 0 in 32 bits and must not pass for an empty palette; the huge
  // header size tests the same kind of sum.
  const std::pair<std::string, int> cases[] = {{bmp, 0},
                                               {oldHeader + std::string(48, 'x'), 0},
                                               {patched(46, 2) + "12345678", 0},
                                               {Picture(8, 12).toBmp(), -1},
                                               {Picture(2048, 4).toPng(), -1},
                                               {bmp.substr(0, 30), -1},
                                               {patched(14, 0xFFFFFFF0), -1},
                                               {patched(46, 0x40000000), -1},
                                               {patched(28, 32), -2},
                                               {bmp + 'x', -3},
                                               {png.substr(0, 20), -4}};
  for (const auto& [file, verdict] : cases) {
    EXPECT_EQ(zd_check_texture_dib(dataOf(file), sizeOf(file)), verdict) << file.size();
    EXPECT_EQ(zd_create_texture(sheet_, 5, dataOf(file), sizeOf(file), 0, 1, 1), verdict == 0 ? 5 : -1);
  }
  EXPECT_EQ(zd_check_texture_dib(nullptr, 100), -1);

  // A refused id must leave nothing behind that the next free one would follow.
  EXPECT_EQ(zd_create_texture(sheet_, -2, dataOf(bmp), sizeOf(bmp), 0, 1, 1), -1);
  EXPECT_EQ(zd_create_texture(sheet_, 0, dataOf(bmp), sizeOf(bmp), 0, 1, 1), 6);
  EXPECT_EQ(zd_create_texture(sheet_, INT32_MAX, dataOf(bmp), sizeOf(bmp), 0, 1, 1), INT32_MAX);
  // The highest id is now INT32_MAX, so the next free one would overflow and the call has to
  // refuse.
  EXPECT_EQ(zd_create_texture(sheet_, 0, dataOf(bmp), sizeOf(bmp), 0, 1, 1), -1);
}

TEST_F(Rendering, PickingFindsTheNearestThatMayBePicked) {
  zd_picmode_set(sheet_, ZD_PICTURE_HIDDEN_LINES);
  // The 200 plates lie under one another from z 0 down to -39.8, so a single pick meets very many
  // hits. The nearest must still win, though it is added after them.
  for (int i = 0; i < 200; ++i) sheet_.add(plate(kRed, {20, 140, -0.2 * i}), 0, 1000 + i);
  sheet_.add(plate(kRed, {20, 140, 5}), 0, 1);
  sheet_.add(plate(kBlue, {60, 140, 10}, 50), 0, 2);
  sheet_.add(plate(kGreen, {20, 120, 20}), ZD_OBJECT_NO_PICK, 3);
  zd_regen(sheet_);
  EXPECT_EQ(pick(30, 30), 1u);
  EXPECT_EQ(pick(80, 30), 2u);
  EXPECT_EQ(pick(80, 30, true), 1u);
  EXPECT_EQ(pick(30, 50), 1u);
  EXPECT_EQ(pick(30, 50, false, true), 3u);
  // The plate begins at column 20. One pixel beside it still counts as a hit, three do not.
  EXPECT_EQ(pick(19, 30), 1u);
  EXPECT_EQ(pick(17, 30), 0u);
}

TEST_F(Rendering, AWindowKeepsItsContextAndShowsTheSelection) {
  WideChar className[100];
  zdraw_get_wndclass_name(className, std::size(className));
  const int handles = liveHandleCount();
  // Wine shows nothing in a child window that has a pixel format.
  const HWND window = CreateWindowExW(WS_EX_TOPMOST, className, WIDE(""), WS_POPUP, 30, 50, 200, 200, nullptr,
                                      nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOWNA);
  zd_handle_type* view = zd_init_zd_ctrl(window, nullptr);
  showUnitPlan(view, 200, 200);
  zd_create_pen(view, 1, PS_SOLID, -1, 0, 0, 255);
  zd_set_max_multisampling_level(view, 8);
  zd_enable_fnc(view, ZD_OPTION_RENDERED_PICKING);
  const OwnedModel blue = plate(kBlue, {20, 140, 0});
  const int id = zd_obj_add(view, 0, nullptr, nullptr, nullptr, &blue, 0);
  for (const int mode : {ZD_PICTURE_RENDERED, ZD_PICTURE_WIRE_FRAME, ZD_PICTURE_RENDERED}) {
    ASSERT_EQ(zd_picmode_set(view, mode), 0);
    pumpMessages();
    const PixelBox drawn =
        pictureOf(window).boxOf(mode == ZD_PICTURE_RENDERED ? Colour{0, 0, 196} : kBlue, 3);
    EXPECT_BOX(drawn, 1, 20, 20, 99, 59) << mode;
  }
  {
    // The block ends the canvas before the closing handle count, which would otherwise include
    // what it holds. Drawing to this foreign canvas must work while the window keeps a context of
    // its own.
    const MemoryCanvas canvas(200, 200);
    EXPECT_EQ(zd_draw_to_hdc_plus(view, canvas.dc()), 0);
    EXPECT_BOX(canvas.picture().boxOf({0, 0, 196}, 3), 1, 20, 20, 99, 59);
  }

  uint32_t found = 0;
  EXPECT_EQ(zd_obj_find_ex(view, Vec3{50, 150}.data(), 1, 0, 1, &found), 1);
  EXPECT_EQ(found, static_cast<uint32_t>(id));
  pumpMessages();
  // Column 50, row 40 lies inside the plate. The successful find has highlighted it, so red
  // outweighs the plate's own blue until the highlight colour is changed to green.
  Colour highlighted = pictureOf(window).at(50, 40);
  EXPECT_GT(highlighted.red, highlighted.blue + 100) << highlighted;
  ASSERT_EQ(zd_facepichilight_set(view, 0, 255, 0) + zd_invapic(view), 0);
  pumpMessages();
  highlighted = pictureOf(window).at(50, 40);
  EXPECT_GT(highlighted.green, highlighted.red + 100) << highlighted;
  // Nothing releases the view by hand: destroying its window has to free the view and its
  // rendering context, or the handle count stays higher.
  DestroyWindow(window);
  EXPECT_EQ(liveHandleCount(), handles);
}

TEST_F(Rendering, ASurfaceTooLargeToRenderIsNoSuccess) {
  const Surface wide(70000, 10);
  zd_picmode_set(wide, ZD_PICTURE_RENDERED);
  const TempFolder folder;
  EXPECT_EQ(zd_draw_to_png(wide, folder.file("wide.png").wide.c_str()), -1);
  // The failed call must not leave an empty or partial file behind.
  EXPECT_FALSE(folder.file("wide.png").exists());
}

}  // namespace
}  // namespace tervane::test

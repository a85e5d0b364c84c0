/*
 * Checks how lines, fills, texts, dimensions and images are painted without OpenGL, on sheets in
 * memory, in image files and in a real window. The parameterised tests build a model, draw it by
 * GDI or GDI+ and look for the bounding box or single pixels of a colour, so both ways must agree
 * on every place. Pens, the dimension font and one image are defined up front, each in a colour
 * that tells it from the others. The window tests compare pictures taken before and after drawing,
 * to show that temporary figures can be erased without a trace. Rows count down from the top, so
 * world y lies at row 200 - y.
 */
#include "tests/support/allocation_failure.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user/test_window.h"
#include "tests/view/paint/sheet.h"

namespace tervane::test {
namespace {

constexpr uint16_t kRedPen = 1, kBluePen = 2;
// Red that covers 0.53 of a white pixel is off by 255 * 0.47, about 120, in green and blue. A
// middle grey is off by about 127 and stays out.
constexpr int kFaint = 120;  // Admits a pixel that is just over half covered, but no grey one.

void addLine(gm_model& model, uint16_t linetype, Vec3 from, Vec3 to) {
  gm_line(&model, linetype, from.data(), to.data());
}

// The outline returns to its corner, and the flags of the closing node decide whether it is
// filled. Passing 0 leaves it as an outline.
void addTriangle(gm_model& model, uint16_t linetype, Vec3 corner,
                 uint16_t flags = CGmModelFlags::kPlineFilled) {
  gm_poly_startpoint(&model, corner.data(), linetype);
  gm_poly_midpoint(&model, (corner + Vec3{40, 0, 0}).data(), linetype);
  gm_poly_midpoint(&model, (corner + Vec3{0, 40, 0}).data(), linetype);
  gm_poly_endpoint_flags(&model, corner.data(), flags);
}

void addText(gm_model& model, Vec3 at, Vec3 along, uint16_t align, const char* font = "Arial") {
  // gm_textline takes no alignment, so it is written afterwards into the fifth node it appended.
  // Counting from the old end keeps this right for a model that already holds other nodes.
  const int32_t start = model.count;
  gm_textline(&model, at.data(), along.data(), kAxisZ.data(), 58, 20, "HHHH", 0, 0, 0, font, 255, 0, 0);
  model.nodes[start + 4].parameter = align;
}

void addDimension(gm_model& model, Vec3 from, Vec3 to) {
  addNodes(model, {makeNode(GMNODE_DIMTXT_NORMAL, 0, kAxisZ), makeNode(GMNODE_PLINE_STARTPOINT, 1, from),
                   makeNode(GMNODE_PLINE_ENDPOINT, 0, to)});
}

// The place is the lower left corner of an image 60 wide and 40 high. At {20, 140} it fills
// columns 20 to 80 and rows 20 to 60.
void addImage(gm_model& model, uint32_t id, Vec3 at, Vec3 along = kAxisX) {
  gm_xref(&model, 1, id, 0, 0, at.data(), along.data(), kAxisZ.data(), 60, 40);
}

void defineTools(zd_handle_type* view) {
  zd_create_pen(view, kRedPen, PS_SOLID, -1, 255, 0, 0);
  zd_create_pen(view, kBluePen, PS_SOLID, -1, 0, 0, 255);
  zd_create_font(view, ZD_FONT_DIMENSION, -16, 255, 0, 0);
  // The image has as many pixels as addImage gives it units, so at unit scale each of its quarters
  // keeps its size and a sharp edge.
  const std::string png = quarters(60, 40).toPng();
  zd_add_bmp(view, 1, 1, dataOf(png), sizeOf(png));
}

/// The parameter says whether GDI+ draws.
class LinePicture : public testing::TestWithParam<bool> {
 protected:
  LinePicture() { defineTools(sheet_); }

  Picture draw() {
    // The exchange leaves model_ empty, so the next figure of a test starts afresh instead of
    // adding to the last one.
    sheet_.holding(std::exchange(model_, {}));
    return GetParam() ? sheet_.byGdiplus() : sheet_.byGdi();
  }

  Sheet sheet_;
  OwnedModel model_;
};
INSTANTIATE_TEST_SUITE_P(GdiAndGdiplus, LinePicture, testing::Bool());

TEST_P(LinePicture, LinesLieAtTheirPixelsInThePensOfTheirTypes) {
  zd_create_pen(sheet_, ZD_PEN_HIDDEN, PS_SOLID, 5, 0, 255, 0);
  const auto figure = [&] {
    addLine(model_, kRedPen, {20, 30}, {20, 170});
    // This line starts where the red one ends and has type 0. It is expected in red too, which is
    // why the red box reaches column 90.
    addLine(model_, 0, {20, 170}, {90, 170});
    // The far end lies way beyond any pixel coordinate. The line must be cut at the right edge,
    // column 199, and not wrap around or vanish.
    addLine(model_, kBluePen, {150, 20}, {1e12, 20});
    addLine(model_, GM_LINETYPE_HIDDEN, {60, 100}, {120, 100});
    addLine(model_, GM_LINETYPE_UNDRAWN, {0, 0}, {200, 200});
    addLine(model_, GM_LINETYPE_CENTER, {60, 60}, {160, 60});
    return draw();
  };
  const Picture picture = figure();
  EXPECT_BOX(picture.boxOf(kRed, kFaint), 1, 20, 30, 90, 170);
  EXPECT_EQ(picture.at(50, 30), kRed);
  EXPECT_BOX(picture.boxOf(kBlue, kFaint), 1, 150, 180, 199, 180);
  EXPECT_BOX(picture.boxOf(kGreen, kFaint), 2, 60, 98, 120, 102);
  // Black comes from the centre line, which is 100 pixels long but broken by gaps, so its count
  // lies well between none and 100. The undrawn diagonal would add many more if it showed.
  EXPECT_GT(picture.count(kBlack, kFaint), 30);
  EXPECT_LT(picture.count(kBlack, kFaint), 85);

  zd_hiddenlinemode_set(sheet_, 2);
  EXPECT_EQ(figure().count(kGreen, kFaint), 0);
}

// A picture reference or text line that the end of the picture cuts short is left out, but not the whole
// runs after its first node.
TEST_P(LinePicture, LinesAfterARunCutShortAreDrawn) {
  for (const uint16_t cutRun : {GMNODE_XREF_ID, GMNODE_TXTLINE_POS}) {
    gm_model_append_xyz(&model_, cutRun, 0, 0, 0, 0);
    addLine(model_, kRedPen, {20, 30}, {20, 170});
    EXPECT_BOX(draw().boxOf(kRed, kFaint), 1, 20, 30, 20, 170) << cutRun;
  }
}

// The nodes that a run cut short by the end of its model has are not drawn or picked as a line of their own,
// whether the object hides its own edges or not.
TEST_P(LinePicture, NothingOfARunCutShortIsDrawnOrPicked) {
  constexpr uint32_t kId = 7;
  const gm_node lineStart = makeNode(GMNODE_PLINE_STARTPOINT, kRedPen, {150, 30, 0}),
                lineEnd = makeNode(GMNODE_PLINE_ENDPOINT, 0, {150, 170, 0});
  // An arc, and a skin of two sections, the first of which is that line.
  const gm_node cutRuns[] = {makeNode(GMNODE_ARC_CENTER, kRedPen, {100, 100, 0}),
                             makeNode(GMNODE_SKIN_HEADER, kRedPen, {2, kRedPen, 0})};
  // Both values must have one type for the list to be deduced, so the enumerator is made an int
  // like the 0.
  for (const uint16_t flags : {0, int{ZD_OBJECT_HIDES_ITSELF}}) {
    for (const gm_node& head : cutRuns) {
      addLine(model_, kBluePen, {20, 30}, {20, 170});
      addNodes(model_, {head, lineStart, lineEnd});
      // The object needs its flags and its id, which draw() does not pass, so the sheet is cleared
      // and filled by hand here. Without the clearing, objects of earlier rounds would be drawn
      // and found as well.
      zd_obj_delete_all(sheet_);
      sheet_.add(std::exchange(model_, {}), flags, kId);
      const Picture picture = GetParam() ? sheet_.byGdiplus() : sheet_.byGdi();
      EXPECT_BOX(picture.boxOf(kBlue, kFaint), 1, 20, 30, 20, 170) << head.kind << ' ' << flags;
      EXPECT_EQ(picture.count(kRed, kFaint), 0) << head.kind << ' ' << flags;
      uint32_t id = 0;
      EXPECT_EQ(zd_obj_find(sheet_, Vec3{20, 100, 0}.data(), &id, nullptr), 1) << head.kind << ' ' << flags;
      // This point lies in the middle of the line that the cut run would leave if its nodes were
      // read alone.
      EXPECT_EQ(zd_obj_find(sheet_, Vec3{150, 100, 0}.data(), &id, nullptr), 0) << head.kind << ' ' << flags;
    }
  }
}

TEST_P(LinePicture, FillsTakeThePenOrInAWireFrameTheSurfaceColour) {
  for (const zd_picture_mode mode : {ZD_PICTURE_HIDDEN_LINES, ZD_PICTURE_WIRE_FRAME}) {
    zd_picmode_set(sheet_, mode);
    addTriangle(model_, kBluePen, {10, 10});
    addTriangle(model_, 0, {60, 10});
    // The surface colour stands after the first two triangles in the model and must not reach back
    // to them. The third one is not filled, so it stays white inside unless the wire frame fills
    // it with that colour.
    gm_surface_color_rgb(&model_, 0, 0, 255, 0);
    addTriangle(model_, kRedPen, {110, 10}, 0);
    const Picture picture = draw();
    EXPECT_EQ(picture.at(20, 180), kBlue);
    EXPECT_EQ(picture.at(70, 180), kBlack);
    EXPECT_EQ(picture.at(120, 180), mode == ZD_PICTURE_WIRE_FRAME ? kGreen : kWhite);
    // World (45, 45) is inside the bounding box of the first triangle but beyond its slanted side,
    // so a fill of the whole box would be caught.
    EXPECT_EQ(picture.at(45, 155), kWhite);
  }
}

TEST_P(LinePicture, PenStylesPutSymbolsAtTheEnds) {
  struct Case {
    int style, reach;
    bool atStart;
  };
  // The reach is how many rows the symbol rises above the line at row 100. A style with atStart
  // set has its symbol at both ends, the others at the far end alone, and a reach of 0 means no
  // symbol at all.
  const Case cases[] = {{-1, 6, false}, {-2, 6, true},  {-3, 12, false}, {-4, 12, true}, {-5, 12, false},
                        {-6, 12, true}, {-7, 8, false}, {-8, 8, true},   {-9, 0, false}, {-12, 6, true}};
  for (const auto& [style, reach, atStart] : cases) {
    zd_create_pen_ex(sheet_, 3, style, -1, -24, 255, 0, 0);
    addLine(model_, 3, {40, 100}, {160, 100});
    const Picture picture = draw();
    // Counts the marked pixels of row 97, three above the line, in the hundred columns from left.
    // The line itself does not reach that row, so any mark belongs to a symbol: 0 looks at the
    // start and 100 at the end.
    const auto marksAbove = [&](int left) {
      int count = 0;
      for (int x = left; x < left + 100; ++x) count += picture.at(x, 97) != kWhite;
      return count;
    };
    EXPECT_NEAR(picture.boxOfAllBut(kWhite).top, 100 - reach, 1) << style;
    EXPECT_EQ(marksAbove(100) > 0, reach > 0) << style;
    EXPECT_EQ(marksAbove(0) > 0, atStart) << style;
  }
}

TEST_P(LinePicture, TextsStandByTheirAlignmentAndOnlyWhole) {
  struct Case {
    Vec3 along;
    uint16_t align;
    PixelBox box;
  };
  // Each box is the place of the letters around the anchor at column 100, row 100. Text along -x
  // runs to the left and upside down, so it hangs below the anchor. Keeping it readable turns the
  // letters upright within the same columns, and the rows move back above.
  const Case cases[] = {{kAxisX, 0, {101, 86, 156, 99}},
                        {kAxisX, GM_ALIGN_RIGHT | GM_ALIGN_TOP, {43, 104, 98, 117}},
                        {kAxisX, GM_ALIGN_CENTER | GM_ALIGN_MIDDLE, {72, 94, 127, 107}},
                        {kAxisY, GM_ALIGN_BOTTOM, {82, 43, 95, 98}},
                        {-kAxisX, 0, {43, 100, 98, 113}},
                        {-kAxisX, GM_ALIGN_KEEP_READABLE, {43, 86, 98, 99}}};
  for (const auto& [along, align, box] : cases) {
    addText(model_, {100, 100}, along, align);
    const PixelBox drawn = draw().boxOf(kRed, kFaint);
    // Wine's GDI+ pads the end of a string more than others do.
    const int tolerance = GetParam() && align != 0 ? 10 : 4;
    EXPECT_TRUE(drawn.isNear(box, tolerance)) << align << ' ' << drawn;
  }

  // The text is about 56 wide and would end near column 206, past the right edge. It must be left
  // out altogether, so every pixel stays white.
  addText(model_, {150, 100}, kAxisX, 0);
  EXPECT_EQ(draw().count(kWhite), Sheet::kSide * Sheet::kSide);
}

TEST_P(LinePicture, LabelsShowFromAboveUnlessAskedForEverywhere) {
  zd_create_font(sheet_, 4, -20, 0, 0, 255);
  const auto label = [&] {
    gm_text(&model_, Vec3{100, 100}.data(), kAxisX.data(), 4, TA_BASELINE, "HH");
    return draw().boxOf(kBlue, kFaint);
  };
  const PixelBox fromAbove = label();
  EXPECT_BOX(fromAbove, 4, 101, 86, 127, 99);
  // The first two numbers are coordinates in the tilted view: y 100 on the ground appears at 100 *
  // 0.8 = 80 there. The label's anchor therefore stays in the middle of the picture, and its box
  // can be compared with the one from above.
  const zd_viewinfo tilted{100, 80, 1, 1, {0, -0.6, 0.8}, {0, 0.8, 0.6}};
  zd_viewinfo_set(sheet_, &tilted);
  EXPECT_EQ(label(), PixelBox());
  zd_set_text3Dmode(sheet_, 1);
  EXPECT_EQ(label(), fromAbove);
}

TEST_P(LinePicture, DimensionsHaveArrowsAndTheirLength) {
  addDimension(model_, {40, 100}, {160, 100});
  // Seen from above this dimension is one pixel long, since its length runs along z. It must add
  // nothing, or the black box would begin left of column 40.
  addDimension(model_, {20, 20, 0}, {21, 20, 100});
  const Picture picture = draw();
  EXPECT_BOX(picture.boxOf(kBlack, 100), 2, 40, 98, 160, 102);
  EXPECT_BOX(picture.boxOf(kRed, kFaint), 4, 88, 87, 112, 98);
  // These pixels lie one row above the line and six columns in from each end, where a bare line
  // would leave white and an arrowhead does not.
  EXPECT_NE(picture.at(46, 99), kWhite);
  EXPECT_NE(picture.at(154, 99), kWhite);
}

TEST_P(LinePicture, ImagesAreDrawnUprightOrElseOutlined) {
  addImage(model_, 1, {20, 140});
  const Picture picture = draw();
  EXPECT_BOX(picture.boxOf(kRed, 60), 1, 20, 20, 49, 39);
  EXPECT_BOX(picture.boxOf(kBlack, 60), 1, 51, 41, 80, 60);

  // None of these three can be shown as an image: id 9 is not defined, the second is turned to run
  // along y, and the third would reach column 230. Each gets an outline instead, so no red of the
  // image's quarter may appear.
  addImage(model_, 9, {20, 140});
  addImage(model_, 1, {100, 20}, kAxisY);
  addImage(model_, 1, {170, 80});
  const Picture outlines = draw();
  EXPECT_EQ(outlines.count(kRed, 60), 0);
  EXPECT_BOX(outlines.boxOfAllBut(kWhite), 3, 20, 20, 199, 180);
}

TEST_P(LinePicture, TheOriginMarkShowsWholeOrNotAtAll) {
  zd_init_origo(sheet_, 1, 30, 0, 0, 255);
  // The origin is at the lower left corner of the sheet, where the mark would be cut off. With the
  // view centred on it the mark reaches 30 to the right and up, and 10 the other way.
  EXPECT_EQ(draw().count(kBlue), 0);
  showUnitPlan(sheet_, 0, 0);
  const PixelBox mark = draw().boxOf(kBlue, kFaint);
  EXPECT_BOX(mark, 2, 90, 70, 130, 110);
}

TEST(Grid, HasADotAtEveryStepWithinTheLimits) {
  const Sheet sheet;
  zd_grid_set_mode(sheet, 1);
  // With a step of 10 the limit 14 starts the dots at 10 and 116 ends them at 120, which makes 11
  // rows. The limit of 1e15 must be cut at the edge of the picture, leaving the 19 columns from 10
  // to 190.
  zd_limits_set(sheet, 14, 20, 1e15, 116);
  // A step of zero, below zero or not a number gives no dots, and above all the drawing has to
  // come to an end.
  const std::pair<double, int> stepAndDots[] = {{10, 19 * 11}, {0, 0}, {-10, 0}, {NAN, 0}};
  for (const auto& [step, dots] : stepAndDots) {
    zd_grid_set_step(sheet, step);
    EXPECT_EQ(sheet.byGdi().count(kBlack), dots) << step;
  }
  zd_grid_set_step(sheet, 10);
  EXPECT_EQ(sheet.byGdi().boxOf(kBlack), (PixelBox{10, 80, 190, 180}));
  const zd_viewinfo tilted{100, 80, 1, 1, {0, -0.6, 0.8}, {0, 0.8, 0.6}};
  zd_viewinfo_set(sheet, &tilted);
  EXPECT_EQ(sheet.byGdi().count(kBlack), 0);
  zd_grid_set_mode(sheet, 2);
  // Mode 2 keeps the grid in a tilted view, where mode 1 drops it. The rows move closer, 8 pixels
  // apart, but none of them leaves the picture or merges with another.
  EXPECT_EQ(sheet.byGdi().count(kBlack), 19 * 11);
}

TEST(ImageOutput, FitModesPlaceTheImage) {
  const std::string png = Picture(100, 50, kRed).toPng();
  // The 100 by 50 image goes into a 200 by 200 frame: stretched to fill it, enlarged in proportion
  // at the top, the same but centred, and centred at its own size. The canvas is larger than the
  // frame so that drawing beyond it would show.
  const PixelBox byFitMode[] = {{0, 0, 199, 199}, {0, 0, 199, 99}, {0, 50, 199, 149}, {50, 75, 149, 124}};
  for (int fit = 0; fit < 4; ++fit) {
    const MemoryCanvas canvas(220, 220);
    EXPECT_EQ(zd_bitmap_draw_plus(canvas.dc(), dataOf(png), sizeOf(png), 0, 0, 200, 200, fit), 0);
    const PixelBox drawn = canvas.picture().boxOf(kRed, kFaint);
    EXPECT_TRUE(drawn.isNear(byFitMode[fit], 2)) << fit << ' ' << drawn;
  }

  const MemoryCanvas canvas(200, 200);
  // Here the height limits the scale: 50 / 50 keeps the image at 100 by 50, centred in the 200
  // columns from 50 to 149.
  EXPECT_EQ(zd_bitmap_draw_plus(canvas.dc(), dataOf(png), sizeOf(png), 0, 0, 200, 50, 2), 0);
  EXPECT_BOX(canvas.picture().boxOf(kRed, kFaint), 1, 50, 0, 149, 49);
  EXPECT_EQ(zd_bitmap_draw_plus(canvas.dc(), dataOf(png), 20, 0, 0, 9, 9, 0), -1);
  uint32_t width = 0, height = 0;
  EXPECT_EQ(zd_bitmap_get_size_pix(dataOf(png), sizeOf(png), &width, &height), 0);
  EXPECT_EQ(std::pair(width, height), std::pair(100u, 50u));
  EXPECT_EQ(zd_bitmap_get_size_pix(dataOf(png), 20, &width, &height), -1);
  // Both still held the size from the call before, so a failed call must set them to zero, not
  // leave them alone.
  EXPECT_EQ(width + height, 0u);
}

TEST(ImageOutput, AFileHoldsTheViewportOrStaysAsItWas) {
  const TempFolder folder;
  const TestPath file = folder.file("view.png");
  // The viewport starts at (500, 300). The file must hold the viewport from its own corner, so the
  // triangle is expected at columns 100 to 140 as if there were no shift.
  zd_handle_type* shifted = zd_create_without_wnd(500, 300, 200, 200);
  showUnitPlan(shifted, 200, 200);
  defineTools(shifted);
  OwnedModel model;
  addText(model, {30, 30}, kAxisY, 0);
  addTriangle(model, kBluePen, {100, 140});
  zd_obj_add(shifted, 0, nullptr, nullptr, nullptr, &model, 0);
  ASSERT_EQ(zd_draw_to_png(shifted, file.wide.c_str()), 0);
  const std::string written = file.read();
  EXPECT_BOX(Picture::fromPng(written).boxOf(kBlue, kFaint), 2, 100, 20, 140, 60);
  EXPECT_EQ(Picture::fromPng(written).at(199, 199), kWhite);

  EXPECT_EQ(zd_draw_to_image_gdiplus(shifted, file.wide.c_str(), WIDE("image/none"), PixelFormat24bppRGB),
            -1);
  // From here on the calls fail for different reasons, some of them with the path of the good
  // file. The comparison below shows that none of them emptied or replaced it.
  EXPECT_EQ(zd_draw_to_png(Surface(9, 100), file.wide.c_str()), -1);
  EXPECT_EQ(zd_draw_to_png(shifted, folder.file("no/folder.png").wide.c_str()), -1);
  EXPECT_EQ(zd_draw_to_png(shifted, nullptr), -1);
  EXPECT_EQ(zd_draw_to_hdc(shifted, nullptr), -1);
  EXPECT_EQ(zd_draw_to_gdiplus(shifted, nullptr), -1);
  EXPECT_EQ(file.read(), written);

  // Lets the allocations of a draw fail in turn. Without a failure the draw must succeed, and
  // whenever it reports 0 the file must have the very bytes of the first one, even after a failed
  // allocation.
  failEachAllocation([&] { return zd_draw_to_png(shifted, file.wide.c_str()); },
                     [&](int status, bool failed) {
                       EXPECT_TRUE(failed || status == 0);
                       EXPECT_TRUE(status != 0 || file.read() == written);
                     });
  zd_release(shifted);
}

class PaintedWindow : public testing::Test {
 protected:
  PaintedWindow() {
    // The grid is turned off because its dots would lie in every picture. The snap step is zero so
    // that the cursor positions of the tests are taken as they are.
    showUnitPlan(view_, 200, 200);
    zd_grid_set_mode(view_, 0);
    zd_snap_set_step(view_, 0);
    defineTools(view_);
  }

  // Handles the waiting messages first, so the picture shows the result of a repaint. Tests that
  // call pictureOf directly look at what was drawn at once, before any repaint could hide a fault.
  Picture painted() {
    pumpMessages();
    return pictureOf(window_);
  }

  /// Texts are left out, since their smooth edges cannot be erased.
  static OwnedModel everyKindOfLine() {
    OwnedModel model;
    addLine(model, 0, {10, 10}, {190, 10});
    addLine(model, 3, {10, 30}, {190, 30});
    addTriangle(model, kBluePen, {10, 50});
    addDimension(model, {80, 60}, {180, 60});
    addImage(model, 1, {20, 140});
    addNodes(model,
             {makeNode(GMNODE_PSNAP_MID, 0, {120, 120}), makeNode(GMNODE_SELECTED_POINT, 2, {150, 120}),
              makeNode(GMNODE_SELECTED_CROSS, 3, {150, 160})});
    return model;
  }

  TestWindow parent_{200, 200};
  // Must be declared before view_, whose initialiser writes the new window into it. In the other
  // order the nullptr here would run afterwards and wipe the handle.
  HWND window_ = nullptr;
  zd_handle_type* view_ = zd_create_wnd_ex(parent_.handle(), &window_, 0, 0, 200, 200, nullptr, 0);
};

TEST_F(PaintedWindow, WhatIsDrawnAtOnceCanBeTakenBack) {
  zd_create_pen_ex(view_, 3, -2, -1, -12, 255, 0, 0);
  // The height of 0 keeps the figure of the dimension out of the picture, for the same reason that
  // everyKindOfLine has no texts.
  zd_create_font(view_, ZD_FONT_DIMENSION, 0, 0, 0, 0);
  zd_enable_fnc(view_, ZD_OPTION_SNAP_MARKERS);
  const Picture blank = painted();
  // Taken after the first paint, so that handles made for painting are already in the count.
  const int handles = liveHandleCount();
  const OwnedModel model = everyKindOfLine();
  constexpr uint16_t kAtOnce = ZD_CHANGE_DRAW_NOW | ZD_CHANGE_NO_REDRAW | ZD_CHANGE_KEEP_PICTURES;

  zd_tmpfig_add(view_, nullptr, nullptr, nullptr, &model, 1);
  // The same figure is later added as an object, and this picture is the measure for it: both ways
  // of drawing must give identical pixels.
  const Picture plain = pictureOf(window_);
  EXPECT_EQ(plain.at(20, 140), kBlue);
  zd_tmpfig_delete(view_, 1);
  EXPECT_EQ(pictureOf(window_).differenceFrom(blank), 0);

  const int id = zd_obj_add_ex(view_, 0, nullptr, nullptr, nullptr, &model, 0, kAtOnce);
  EXPECT_EQ(pictureOf(window_).differenceFrom(plain), 0);
  zd_obj_redraw(view_, id, ZD_DRAW_HIGHLIGHT);
  EXPECT_GT(pictureOf(window_).differenceFrom(plain), 100);
  // Highlighting a second time takes the first one back, so the picture returns to the plain one
  // without a repaint.
  zd_obj_redraw(view_, id, ZD_DRAW_HIGHLIGHT);
  EXPECT_EQ(pictureOf(window_).differenceFrom(plain), 0);

  zd_selset_append(view_, id);
  zd_invapic(view_);
  const Picture selected = painted();
  selected.show("selected");
  // The pixels belong to the selected line along row 190, the middle snap mark at (120, 120), the
  // selected point at (150, 120) and an arm of the cross at (150, 160), five pixels out from its
  // centre.
  EXPECT_EQ(selected.at(100, 190), kGreen);
  EXPECT_EQ(selected.at(122, 82), kGreen);
  EXPECT_EQ(selected.at(150, 80), (Colour{0, 0, 64}));
  EXPECT_EQ(selected.at(155, 45), (Colour{192, 192, 192}));
  zd_obj_redraw(view_, id, ZD_DRAW_DESELECT);
  EXPECT_EQ(pictureOf(window_).differenceFrom(plain), 0);
  zd_obj_delete_ex(view_, id, kAtOnce);
  EXPECT_EQ(pictureOf(window_).differenceFrom(blank), 0);
  EXPECT_EQ(liveHandleCount(), handles);
  EXPECT_EQ(zd_draw_to_png(view_, WIDE("window.png")), -3);
}

TEST_F(PaintedWindow, PointFeedbackHasItsShapeAndLeavesNoTrace) {
  const Vec3 base{100, 100}, second{160, 100};
  const gm_point points[] = {{20, 20, 0}, {60, 20, 0}, {60, 80, 0}};
  OwnedModel figure;
  addTriangle(figure, kRedPen, kOrigin);
  addText(figure, {0, -20}, kAxisX, GM_ALIGN_BOTTOM | GM_ALIGN_RIGHT);

  // The cursor is at (130, 140).
  const std::pair<std::function<int()>, PixelBox> cases[] = {
      {[&] { return zd_point_ask(view_, 1, ""); }, {105, 35, 155, 85}},
      {[&] { return zd_point_ask_line(view_, points, 3, ""); }, {20, 60, 130, 180}},
      {[&] { return zd_point_ask_radius(view_, base.data(), kAxisZ.data(), ""); }, {50, 50, 150, 150}},
      {[&] { return zd_point_ask_rect(view_, base.data(), nullptr, nullptr, ""); }, {100, 60, 130, 100}},
      {[&] { return zd_point_ask_arc(view_, base.data(), second.data(), ""); }, {99, 60, 161, 100}},
      {[&] { return zd_point_ask_stretch(view_, points, 3, base.data(), ""); }, {20, 120, 90, 180}},
      {[&] { return zd_point_ask_pic(view_, &figure, ""); }, {72, 20, 170, 80}},
      {[&] { return zd_point_ask_balls(view_, points, 3, 5, ""); }, {15, 115, 65, 185}},
      {[&] { return zd_point_ask_polygon(view_, 4, base.data(), kAxisZ.data(), ""); }, {60, 60, 140, 140}},
      {[&] { return zd_point_ask_centered_rect(view_, base.data(), nullptr, nullptr, ""); },
       {70, 60, 130, 140}},
      {[&] { return zd_poly_draw(view_, 5, 0, 0); }, {105, 35, 155, 85}}};
  const Picture blank = painted();
  TestUser user(window_);
  for (const auto& [ask, box] : cases) {
    user.placeCursor(10, 10);
    ASSERT_EQ(ask(), 0);
    // The first move draws the feedback at another place. The second must erase it, or the box
    // would include both.
    user.moveTo(40, 90);
    user.moveTo(130, 60);
    const PixelBox drawn = pictureOf(window_).boxOfAllBut(kWhite);
    EXPECT_TRUE(drawn.isNear(box, 3)) << drawn << " is not " << box;
    zd_cancel(view_);
    EXPECT_EQ(pictureOf(window_).differenceFrom(blank), 0) << box;
  }

  // With a width of 20 the line between the two clicks covers 10 rows on either side of row 100.
  // The later move to (190, 190) must not count as a third point in the repainted picture.
  zd_poly_draw(view_, 5, 20, 0);
  user.click(50, 100);
  user.click(150, 100);
  user.moveTo(190, 190);
  zd_invapic(view_);
  EXPECT_EQ(painted().boxOf(kGreen), (PixelBox{50, 90, 150, 110}));
}

}  // namespace
}  // namespace tervane::test

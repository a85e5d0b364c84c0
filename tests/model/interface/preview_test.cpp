/*
 * Checks two ways of showing a model by locating and counting coloured pixels. The first test
 * draws a hand-made edge picture straight into a memory canvas. The second gives a product to a
 * preview control in a test dialog, which needs its window class registered first and its messages
 * pumped before the picture is read.
 */
#include "examples/authoring/sample_products.h"
#include "tervane/model/preview_control.h"
#include "tests/support/drawing.h"
#include "tests/support/product.h"
#include "tests/support/user/test_window.h"

namespace tervane::test {
namespace {

TEST(EdgeDrawing, FitsThePictureWithYUpwardsAndLeavesHiddenLinesOut) {
  OwnedModel picture;
  const auto addLine = [&](uint16_t linetype, Vec3 from, Vec3 to) {
    gm_model_append_point(&picture, GMNODE_PLINE_STARTPOINT, linetype, from.data());
    gm_model_append_point(&picture, GMNODE_PLINE_ENDPOINT, linetype, to.data());
  };
  addLine(1, {0, 0, 0}, {1000, 0, 0});
  addLine(2, {0, 500, 0}, {500, 500, 0});
  addLine(GM_LINETYPE_HIDDEN, {0, 250, 0}, {1000, 250, 0});

  const MemoryCanvas canvas(260, 260);
  const RECT area = {0, 0, 260, 260};
  // Line type 1 takes pens[0], where null leaves it black, and type 2 takes the red pens[1].
  const HPEN pens[] = {nullptr, CreatePen(PS_SOLID, 0, RGB(255, 0, 0))};
  zm_draw_edgepic_dc(canvas.dc(), &area, &picture, 0, 0, pens, 2);
  DeleteObject(pens[1]);

  // 1300 units span the 260 pixels.
  const Picture drawn = canvas.picture();
  // At 5 units to the pixel the picture is 200 by 100 pixels and centred: columns 30 to 229, with
  // y = 0 on row 180 and y = 500 on row 80.
  EXPECT_TRUE(drawn.boxOf(kBlack).isNear({30, 180, 229, 180}, 1)) << drawn.boxOf(kBlack);
  EXPECT_TRUE(drawn.boxOf(kRed).isNear({30, 80, 129, 80}, 1)) << drawn.boxOf(kRed);
}

TEST(PreviewControl, ShowsAProductUntilItIsReset) {
  constexpr int kId = 7, kForeignId = 8;
  const HINSTANCE instance = nullptr;
  ASSERT_NE(zm_prwcontrol_register_class(instance), 0);
  {
    const TestWindow dialog;
    const HWND control = dialog.addChild(WIDE("ZM_PREVIEW_WND"), kId);
    const Product product(authoring::valve());
    zm_set_dimtext_mode(product, 1);
    zm_prwcontrol_init_pen(dialog.handle(), kId, 1, PS_SOLID, 0, RGB(0, 0, 255));
    EXPECT_EQ(zm_prwcontrol_set_zmodel(dialog.handle(), kForeignId, product, 1), -1);
    ASSERT_EQ(zm_prwcontrol_set_zmodel(dialog.handle(), kId, product, 1), 0);
    pumpMessages();
    pictureOf(control).show("preview");
    EXPECT_GT(pictureOf(control).count(kBlue), 500);
    EXPECT_GT(pictureOf(control).count(kRed), 50) << "the dimension";

    zm_prwcontrol_reset_pic(dialog.handle(), kId);
    pumpMessages();
    EXPECT_EQ(pictureOf(control).count(kBlue), 0);
  }
  EXPECT_NE(zm_prwcontrol_unregister_class(instance), 0);
}

}  // namespace
}  // namespace tervane::test

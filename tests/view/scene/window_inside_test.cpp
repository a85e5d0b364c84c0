/*
 * Exercises a view through a real child window: the exported functions create, arm and release it,
 * while the camera operations are called directly with made-up cursor pixels. Results are read
 * back from the view's transform and from the window's scroll bars, so no painting is needed. Each
 * ViewWindow test gets its own window of 400 by 300 pixels with both bars, which makes the client
 * area smaller than that. The ViewModule test works on the window class instead, whose name is
 * shared by the whole process, and therefore restores it at the end.
 */
#include "platform/kernel.h"
#include "tests/support/user/test_window.h"
#include "tests/view/scene/surface.h"
#include "view/scene/camera/camera.h"
#include "view/scene/camera/operations.h"
#include "view/scene/camera/scroll_bars.h"
#include "view/scene/handle/entry.h"
#include "view/scene/module.h"

namespace tervane::test {
namespace {

using namespace view;

class ViewWindow : public testing::Test {
 protected:
  Vec3 offset() const { return {view_->transform.offsetX, view_->transform.offsetY, 0}; }
  double scale() const { return view_->transform.scaleX; }

  TestWindow parent_;
  // Must stay declared before view_: creation writes the handle through &window_, and a later
  // initializer would set it back to null.
  HWND window_ = nullptr;
  View* view_ = zd_create_wnd(parent_.handle(), &window_, 0, 0, 400, 300, nullptr);
};

TEST_F(ViewWindow, IsFoundByItsWindowUntilItIsReleased) {
  EXPECT_EQ(zd_hwnd(view_), window_);
  EXPECT_EQ(zd_init_zd_ctrl(window_, nullptr), view_);
  EXPECT_FALSE(view_->has(ZD_OPTION_RECTANGLE_SELECTS));
  EXPECT_FALSE(zd_is_zdraw_window(parent_.handle()));
  EXPECT_EQ(zd_release(view_), 0);
  EXPECT_FALSE(zd_is_zdraw_window(window_));
  pumpMessages();
}

TEST_F(ViewWindow, PanWheelDragAndZoomWindowFollowTheCursor) {
  const Vec3 grabbed = view_->transform.viewPointAt({100, 100});
  startPan(*view_, {100, 100});
  followPan(*view_, {130, 80});
  EXPECT_TRUE(isNear(view_->transform.viewPointAt({130, 80}), grabbed));

  const double first = scale();
  // Zooms are relative to the scale before the loop. Two half notches of 60 make one step to 1.1,
  // -120 takes it back, 240 adds two tenths at once (1.2, not 1.21), and 2400 merely doubles 1.2
  // to 2.4.
  const std::pair<int, double> deltaAndZoom[] = {{60, 1}, {60, 1.1}, {-120, 1}, {240, 1.2}, {2400, 2.4}};
  for (const auto& [delta, zoom] : deltaAndZoom) {
    zoomByWheel(*view_, delta, {130, 80});
    EXPECT_NEAR(scale(), first * zoom, 1e-12) << delta;
    EXPECT_TRUE(isNear(view_->transform.viewPointAt({130, 80}), grabbed));
  }

  const PixelRect client = viewportRect(*view_);
  const double start = scale();
  startZoomDrag(*view_, {0, 0});
  // Each position is measured from the start of the drag, not from the previous one: a full height
  // up gives 5 times the starting scale, and a full height down then gives a quarter of it.
  followZoomDrag(*view_, {0, -client.height()});
  EXPECT_NEAR(scale(), start * 5, 1e-12);
  followZoomDrag(*view_, {0, client.height()});
  EXPECT_NEAR(scale(), start / 4, 1e-12);

  const Vec3 middle = view_->transform.viewPointAt({60, 45});
  // One pixel wide, so it is refused and the scale stays at start / 4.
  view_->operations.zoomWindow.rect = {{10, 10}, {11, 60}};
  EXPECT_FALSE(applyZoomWindow(*view_));
  // The corners come in reverse order. The rectangle is 100 by 10 pixels around (60, 45), and its
  // width decides the zoom, because filling the height would push the sides out of view.
  view_->operations.zoomWindow.rect = {{110, 50}, {10, 40}};
  EXPECT_TRUE(applyZoomWindow(*view_));
  EXPECT_TRUE(isNear(offset(), middle));
  EXPECT_NEAR(scale(), start / 4 * client.width() / 100, 1e-12);
}

TEST_F(ViewWindow, RotationKeepsItsCentreAndStopsAtThePole) {
  const Vec3 centre{2000, 3000, 500};
  zd_vpoint_set_code(view_, ZD_VIEW_FRONT);
  const Pixel pixel = view_->transform.pixelOfWorld(centre);
  const int halfTurn = viewportRect(*view_).width();
  zd_rotate(view_, centre.data(), 1);
  startViewRotation(*view_, {0, 0});
  // A drag across the full width turns the front view, seen from -Y, round to +Y. The 5 pixels of
  // vertical drift must not tilt it.
  followViewRotation(*view_, {halfTurn, 5});
  EXPECT_TRUE(isNear(view_->transform.viewCs.z, kAxisY));

  startViewRotation(*view_, {0, 0});
  // Small steps that go on well past the pole. The view has to stop there with -Y up, not tip over
  // to the other side.
  for (int y = 10; y < halfTurn; y += 10) followViewRotation(*view_, {0, y});
  EXPECT_TRUE(isNear(view_->transform.viewCs.z, kAxisZ));
  EXPECT_TRUE(isNear(view_->transform.viewCs.y, -kAxisY));
  EXPECT_TRUE(view_->transform.pixelOfWorld(centre) == pixel);
  EXPECT_TRUE(rotateView(*view_, centre, 0, -0.1));
  // Turning back by 0.1 radians leaves the pole on the side it came from: sin 0.1 is about 0.0998.
  EXPECT_GT(view_->transform.viewCs.z.y, 0.09);
}

TEST_F(ViewWindow, ScrollStepsAreSharesOfThreeDrawingSizes) {
  // A line step is a twentieth of 30000, so 1500. kPosition is a thousandth of it, and two of
  // these are allowed for because bar positions are whole numbers.
  constexpr double kLine = 3 * 10000 / 20.0, kPosition = 30;
  const Vec3 before = offset();
  scroll(*view_, SB_HORZ, SB_LINERIGHT, 0);
  scroll(*view_, SB_VERT, SB_LINEDOWN, 0);
  EXPECT_TRUE(isNear(offset(), before + Vec3{kLine, -kLine, 0}, 2 * kPosition));
  scroll(*view_, SB_HORZ, SB_PAGELEFT, 0);
  EXPECT_EQ(GetScrollPos(window_, SB_HORZ), 0);
  EXPECT_NEAR(view_->transform.viewPointAt({0, 0}).x, -10000, 1 / scale());

  // The window's own bars take the same steps and the focus, and the view stops where a bar's page ends.
  const auto visibleTop = [&] { return view_->transform.viewPointAt({0, 0}).y; };
  // Puts the focus elsewhere, so that the later check shows that scrolling fetched it.
  SetFocus(parent_.handle());
  SendMessageW(window_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
  EXPECT_EQ(GetScrollPos(window_, SB_VERT), 300);
  EXPECT_EQ(GetFocus(), window_);
  SendMessageW(window_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1000), 0);
  // Read back, not computed, since the last position reachable depends on the page size of the
  // bar.
  const int last = GetScrollPos(window_, SB_VERT);
  EXPECT_LT(last, 1000);
  const double bottom = visibleTop();
  SendMessageW(window_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, last), 0);
  EXPECT_EQ(visibleTop(), bottom);
  SendMessageW(window_, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  EXPECT_EQ(GetScrollPos(window_, SB_VERT), last);
  EXPECT_EQ(visibleTop(), bottom);
  SendMessageW(window_, WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
  EXPECT_EQ(GetScrollPos(window_, SB_VERT), last - 500);
}

TEST(ViewModule, TheClassIsNamedByHostOrEnvironment) {
  const auto currentName = [](int size = 200) {
    WideChar buffer[200];
    zdraw_get_wndclass_name(buffer, size);
    return WideString(buffer);
  };
  const auto isRegistered = [](const WideString& name) {
    WNDCLASSW info;
    return GetClassInfoW(moduleInstance(), name.c_str(), &info) != 0;
  };
  const WideString usual = WIDE("ZDRAW_WND"), given(150, 'g'), fromEnvironment(250, 'e');
  // The name has 9 characters and needs 10 with its terminator. A buffer that is too small gets an
  // empty string, not a shortened name.
  EXPECT_TRUE(currentName(10) == usual && currentName(9).empty());

  zdraw_init_wndclass(1, given.c_str());
  EXPECT_TRUE(isRegistered(given.substr(0, 99)) && !isRegistered(usual));
  // The environment wins over the name given by the host. The two are cut at different lengths, 90
  // and 99 characters.
  SetEnvironmentVariableW(WIDE("ZDRAW_WNDCLASSNAME"), fromEnvironment.c_str());
  zdraw_init_wndclass(1, given.c_str());
  SetEnvironmentVariableW(WIDE("ZDRAW_WNDCLASSNAME"), nullptr);
  EXPECT_TRUE(currentName() == fromEnvironment.substr(0, 90));

  zdraw_close();
  zdraw_init();
  EXPECT_FALSE(isRegistered(currentName()));
  // Registers the usual name again, for windows created later in this process.
  zdraw_init_wndclass(1, usual.c_str());
  EXPECT_TRUE(isRegistered(usual));
}

}  // namespace
}  // namespace tervane::test

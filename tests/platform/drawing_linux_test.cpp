// What Wine does not offer for comparison: antialiased lines, the padding of strings, and sane results at the
// limits.

#include <gtest/gtest.h>

#include "platform/gdiplus.h"
#include "platform/opengl.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/drawing.h"
#include "tests/support/user/test_window.h"

namespace tervane::test {
namespace {

// Its negative fits as well, but the distance between the two, 4294967294, overflows a signed
// 32-bit integer.
constexpr int kFar = INT32_MAX;

TEST(Gdiplus, SmoothsLinesOnlyWhenAsked) {
  for (const auto mode : {Gdiplus::SmoothingModeNone, Gdiplus::SmoothingModeAntiAlias}) {
    const MemoryCanvas canvas(60, 40);
    Gdiplus::Graphics graphics(canvas.dc());
    graphics.SetSmoothingMode(mode);
    const Gdiplus::Pen pen{Gdiplus::Color()};
    graphics.DrawLine(&pen, 5, 5, 55, 25);
    // Without smoothing the slanted line leaves black and white alone, both more than 100 from
    // this grey, so the count is 0.
    EXPECT_EQ(canvas.picture().count({128, 128, 128}, 100) > 30, mode == Gdiplus::SmoothingModeAntiAlias);
  }
}

// A sixth of an em is left free at both ends. Wine shifts centred and right-aligned strings instead.
TEST(Gdiplus, PlacesStringsAboutTheirAnchor) {
  // At 20 pixels to the em the free sixth is 3.3 pixels. With the anchor at x = 60, near-aligned
  // ink thus begins at 65 and far-aligned ink ends at 55, the letters' own side bearings included.
  const struct {
    const char* name;
    Gdiplus::StringAlignment horizontal, vertical;
    float angle;
    PixelBox ink;
  } cases[] = {
      {"string_near", Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentNear, 0, {65, 64, 112, 77}},
      {"string_far", Gdiplus::StringAlignmentFar, Gdiplus::StringAlignmentFar, 0, {8, 41, 55, 54}},
      {"string_turned",
       Gdiplus::StringAlignmentCenter,
       Gdiplus::StringAlignmentCenter,
       -90,
       {53, 35, 66, 83}},
  };
  for (const auto& row : cases) {
    const MemoryCanvas canvas(120, 90);
    Gdiplus::Graphics graphics(canvas.dc());
    const Gdiplus::FontFamily family(WIDE("Arial"));
    const Gdiplus::Font font(&family, 20, Gdiplus::FontStyleRegular, Gdiplus::UnitWorld);
    const Gdiplus::SolidBrush brush{Gdiplus::Color()};
    Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoClip);
    format.SetAlignment(row.horizontal);
    format.SetLineAlignment(row.vertical);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    // The transform added last applies to the points first, so the string turns about its anchor
    // and is then moved to (60, 60).
    graphics.TranslateTransform(60, 60);
    graphics.RotateTransform(row.angle);
    EXPECT_EQ(graphics.DrawString(WIDE("HELL"), -1, &font, Gdiplus::PointF(0, 0), &format, &brush),
              Gdiplus::Ok);
    const Picture picture = canvas.picture();
    picture.show(row.name);
    EXPECT_TRUE(picture.boxOfAllBut(kWhite, 100).isNear(row.ink, 1))
        << row.name << picture.boxOfAllBut(kWhite, 100);
  }
}

TEST(Drawing, ShapesReachingFarOutsideKeepTheirPlace) {
  const MemoryCanvas plus(40, 40);
  Gdiplus::Graphics graphics(plus.dc());
  const Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 0));
  const Gdiplus::Point points[] = {{-kFar, 10}, {kFar, 10}, {0, -kFar}};
  Gdiplus::Pen pen{Gdiplus::Color()};
  pen.SetDashStyle(Gdiplus::DashStyleDash);
  EXPECT_EQ(graphics.FillPolygon(&brush, points, 3), Gdiplus::Ok);
  EXPECT_EQ(graphics.DrawLine(&pen, -kFar, 30, kFar, 30), Gdiplus::Ok);
  // The triangle spans the full width above its base: rows 0 to 9 across 40 columns.
  EXPECT_EQ(plus.picture().count(kRed), 400);
  // A dash is three pen widths on and one off, so 30 of the 40 pixels are black.
  EXPECT_EQ(plus.picture().count(kBlack), 30);

  const MemoryCanvas plain(40, 40);
  const POINT corners[] = {{-kFar, 10}, {kFar, 10}, {0, -kFar}};
  SelectObject(plain.dc(), GetStockObject(BLACK_BRUSH));
  Polygon(plain.dc(), corners, 3);
  // Row 10 belongs to the outline, which the default black pen adds below the filled rows.
  EXPECT_EQ(plain.picture().boxOf(kBlack), (PixelBox{0, 0, 39, 10}));
  const HPEN widest = CreatePen(PS_SOLID, kFar, RGB(0, 0, 255));
  // INT32_MIN has no positive counterpart, so plain negation of this height would overflow.
  const LOGFONTW tallest{INT32_MIN};
  const HFONT font = CreateFontIndirectW(&tallest);
  SelectObject(plain.dc(), widest);
  SelectObject(plain.dc(), font);
  // A lone surrogate, a zero inside the text and a noncharacter; the explicit length of 4 carries
  // the text past the zero.
  const WCHAR malformed[] = {0xD800, u'x', 0, 0xFFFF};
  TextOutW(plain.dc(), 0, 0, malformed, 4);
  Ellipse(plain.dc(), -kFar, -kFar, kFar, kFar);
  MoveToEx(plain.dc(), -kFar, -kFar, nullptr);
  LineTo(plain.dc(), kFar, kFar);
  // The last line is wide enough to cover the whole canvas, whatever the text and the ellipse left
  // there.
  EXPECT_EQ(plain.picture().count(kBlue), 1600);
  DeleteObject(widest);
  DeleteObject(font);
}

TEST(OpenGl, RefusesADeviceLargerThanItCanFill) {
  const MemoryCanvas canvas(20000, 2);
  const PIXELFORMATDESCRIPTOR wanted{};
  SetPixelFormat(canvas.dc(), ChoosePixelFormat(canvas.dc(), &wanted), &wanted);
  const HGLRC context = wglCreateContext(canvas.dc());
  // The context exists by now and merely cannot be made current, so it still has to be deleted.
  EXPECT_FALSE(wglMakeCurrent(canvas.dc(), context));
  EXPECT_TRUE(wglDeleteContext(context));
}

TEST(Drawing, ExhaustedMemoryFailsCallsAndLeaksNothing) {
  // Created before the handles are counted, so that it is no part of the comparison.
  const TestWindow parent(20, 20);
  const int handles = liveHandleCount();
  const auto useEverything = [&] {
    const HWND child = parent.addChild(u"STATIC", 1);
    const HDC dc = GetDC(child);
    const POINT corners[] = {{0, 0}, {9, 0}, {0, 9}};
    Gdiplus::Bitmap bitmap(4, 4);
    Gdiplus::Graphics graphics(dc);
    const bool drawn = SaveDC(dc) && Polygon(dc, corners, 3) &&
                       TextOutA(dc, 0, 0, "more than a short string", 24) &&
                       graphics.DrawImage(&bitmap, 0, 0, 9, 9) == Gdiplus::Ok;
    // Reached whether or not the drawing worked, since the handle count must come back after a
    // failed run too.
    ReleaseDC(child, dc);
    DestroyWindow(child);
    return drawn;
  };
  failEachAllocation(useEverything, [&](bool drawn, bool failed) {
    EXPECT_TRUE(drawn || failed);
    EXPECT_EQ(liveHandleCount(), handles);
  });
}

}  // namespace
}  // namespace tervane::test

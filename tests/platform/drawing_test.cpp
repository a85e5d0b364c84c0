/*
 * Draws one asymmetric figure through GDI, GDI+ and OpenGL onto windows, memory bitmaps and PNG
 * images, and checks that it comes out upright. Drawing functions take a DC or a Graphics;
 * onWindow, onDib, asPng and throughLentDc run such a function on a fresh target and return its
 * pixels as a Picture. The other tests look at details of one renderer, such as line ends, mapping
 * modes, text placement, alpha, selection and multisampling.
 */
#include "tests/support/drawing.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/gdiplus.h"
#include "platform/opengl.h"
#include "tervane/foundation.h"
#include "tests/support/user/test_window.h"

namespace tervane::test {
namespace {

// The figure: a red flag at the top of a blue pole, which no mirroring or turn maps onto itself.
constexpr int kWidth = 120;
constexpr int kHeight = 90;
const std::vector<POINT> kPole = {{10, 10}, {20, 10}, {20, 70}, {10, 70}};
const std::vector<POINT> kFlag = {{20, 10}, {80, 10}, {20, 40}};

void expectUprightFigure(const Picture& picture, const std::string& name) {
  SCOPED_TRACE(name);
  picture.show(name);
  EXPECT_TRUE(picture.boxOf(kBlue).isNear({10, 10, 19, 69}, 1)) << picture.boxOf(kBlue);
  EXPECT_TRUE(picture.boxOf(kRed).isNear({20, 10, 78, 38}, 2)) << picture.boxOf(kRed);
  EXPECT_NEAR(picture.count(kRed), 900, 110);
  // The pole covers 10 * 60 = 600 pixels and the flag 60 * 30 / 2 = 900, which leaves 9300 of
  // 10800 white.
  EXPECT_NEAR(picture.count(kWhite), kWidth * kHeight - 1500, 150);
}

/// Selects an object, and deletes it afterwards.
class Using {
 public:
  Using(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  // Selecting the previous object hands back the current one, which can be deleted now that the DC
  // no longer holds it. Nested uses on one DC must end in reverse order, as scopes do.
  ~Using() { DeleteObject(SelectObject(dc_, previous_)); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

void line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void drawByGdi(HDC dc) {
  // Without this the default pen would add a black outline. DeleteObject does no harm to a stock
  // object.
  const Using pen(dc, GetStockObject(NULL_PEN));
  for (const auto& [corners, colour] : {std::pair(kPole, RGB(0, 0, 255)), std::pair(kFlag, RGB(255, 0, 0))}) {
    const Using brush(dc, CreateSolidBrush(colour));
    Polygon(dc, corners.data(), static_cast<int>(corners.size()));
  }
}

void drawByGdiplus(Gdiplus::Graphics& graphics) {
  // Needed on a new bitmap, whose pixels start transparent and not white.
  graphics.Clear(Gdiplus::Color(255, 255, 255));
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  for (const auto& [corners, colour] : {std::pair(kPole, 0xFF0000FF), std::pair(kFlag, 0xFFFF0000)}) {
    std::vector<Gdiplus::Point> points;
    for (const POINT corner : corners) points.emplace_back(corner.x, corner.y);
    const Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    EXPECT_EQ(graphics.FillPolygon(&brush, points.data(), static_cast<int>(points.size())), Gdiplus::Ok);
  }
}

// Runs `draw` with a context current on the DC. The pixel format comes first, since a context
// takes its format from the DC, and a window accepts one only once. A nonzero `format` is used as
// it is. The ASSERT macros return from this function alone, so the calling test carries on.
void withOpenGl(HDC dc, DWORD flags, const std::function<void()>& draw, int format = 0) {
  const PIXELFORMATDESCRIPTOR wanted{.nSize = sizeof wanted,
                                     .nVersion = 1,
                                     .dwFlags = flags | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL,
                                     .cColorBits = 32,
                                     .cDepthBits = 24};
  ASSERT_TRUE(SetPixelFormat(dc, format != 0 ? format : ChoosePixelFormat(dc, &wanted), &wanted));
  const HGLRC context = wglCreateContext(dc);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  draw();
  glFinish();
  SwapBuffers(wglGetCurrentDC());
  wglMakeCurrent(nullptr, nullptr);
  EXPECT_TRUE(wglDeleteContext(context));
}

constexpr DWORD kOnBitmap = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI;

void glPolygon(const std::vector<POINT>& corners, GLuint name, float red, float blue) {
  // Ignored outside selection mode, so the same function serves drawing and SelectsByName.
  glLoadName(name);
  glColor3f(red, 0, blue);
  glBegin(GL_POLYGON);
  for (const POINT corner : corners) glVertex2i(corner.x, corner.y);
  glEnd();
}

/// `top` and `bottom` are the rows of the figure at OpenGL's upper and lower edge.
void drawByOpenGl(int top, int bottom) {
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Multiplies the current matrix, so it relies on the identity of a new context; a second call in
  // the same context would compound.
  glOrtho(0, kWidth, bottom, top, -1, 1);
  glPolygon(kPole, 1, 0, 1);
  glPolygon(kFlag, 2, 1, 0);
}

void drawUpright() { drawByOpenGl(0, kHeight); }
// For targets where OpenGL's lower edge lands on the first row of the picture: the top-down bitmap
// and the DC lent by GDI+.
void drawFlipped() { drawByOpenGl(kHeight, 0); }

Picture onWindow(const std::function<void(HDC)>& draw) {
  const TestWindow window(kWidth, kHeight);
  const HDC dc = GetDC(window.handle());
  draw(dc);
  ReleaseDC(window.handle(), dc);
  return pictureOf(window.handle());
}

Picture onDib(const std::function<void(HDC)>& draw, MemoryCanvas::RowOrder order = MemoryCanvas::kBottomUp) {
  const MemoryCanvas canvas(kWidth, kHeight, order);
  draw(canvas.dc());
  return canvas.picture();
}

Picture asPng(const std::function<void(Gdiplus::Graphics&)>& draw) {
  startGdiplus();
  Gdiplus::Bitmap bitmap(kWidth, kHeight, PixelFormat32bppARGB);
  Gdiplus::Graphics graphics(&bitmap);
  draw(graphics);
  CByteBuffer file;
  EXPECT_EQ(encodeImageToBuffer(&bitmap, WIDE("image/png"), file), 0);
  return Picture::fromPng(file.data(), file.dataLen());
}

Picture throughLentDc(const std::function<void(HDC)>& draw) {
  return asPng([&](Gdiplus::Graphics& graphics) {
    graphics.Clear(Gdiplus::Color(255, 255, 255));
    const HDC dc = graphics.GetHDC();
    // While its DC is lent, the Graphics refuses work. If this call went through, the background
    // would turn black.
    EXPECT_EQ(graphics.Clear(Gdiplus::Color()), Gdiplus::ObjectBusy);
    draw(dc);
    graphics.ReleaseHDC(dc);
  });
}

TEST(Drawing, EveryRendererDrawsTheFigureUprightOnEveryDevice) {
  // Started before the count, so that handles it keeps are not taken for a leak.
  startGdiplus();
  const int handles = liveHandleCount();
  const auto gdiplus = [](HDC dc) {
    Gdiplus::Graphics graphics(dc);
    drawByGdiplus(graphics);
  };
  expectUprightFigure(onWindow(drawByGdi), "gdi_window");
  expectUprightFigure(onDib(drawByGdi), "gdi_dib");
  expectUprightFigure(throughLentDc(drawByGdi), "gdi_png");
  expectUprightFigure(onWindow(gdiplus), "gdiplus_window");
  expectUprightFigure(onDib(gdiplus), "gdiplus_dib");
  expectUprightFigure(asPng(drawByGdiplus), "gdiplus_png");
  expectUprightFigure(onWindow([](HDC dc) { withOpenGl(dc, PFD_DOUBLEBUFFER, drawUpright); }),
                      "opengl_window");
  expectUprightFigure(onDib([](HDC dc) { withOpenGl(dc, kOnBitmap, drawUpright); }), "opengl_dib");
  expectUprightFigure(onDib([](HDC dc) { withOpenGl(dc, kOnBitmap, drawFlipped); }, MemoryCanvas::kTopDown),
                      "opengl_top_down");
  expectUprightFigure(throughLentDc([](HDC dc) { withOpenGl(dc, kOnBitmap, drawFlipped); }), "opengl_png");
  EXPECT_EQ(liveHandleCount(), handles);
}

/// One character per pixel of the top left corner.
std::vector<std::string> sketchOf(const Picture& picture, int width, int height) {
  std::vector<std::string> rows(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rows[y] += picture.at(x, y) == kWhite ? '.' : picture.at(x, y) == kBlack ? '#' : 'o';
  return rows;
}

TEST(Gdi, ThinLinesLeaveOutTheirEndAndKeepTheirDashes) {
  const Picture picture = onDib([](HDC dc) {
    // Points halfway between two rows go to the upper one in either direction: this line passes
    // (1, 0.5) and sets row 0, the next passes (9, 1.5) and sets row 1. Their end points (4, 2)
    // and (6, 0) stay white.
    line(dc, 0, 0, 4, 2);
    line(dc, 10, 2, 6, 0);
    line(dc, 12, 2, 16, 0);
    line(dc, 19, 0, 18, 2);
    line(dc, -100'000'000, 3, 100'000'000, 3);
    const Using dashDot(dc, CreatePen(PS_DASHDOT, 1, RGB(0, 0, 0)));
    // In the default opaque mode the gaps take this colour, the 'o' of the sketch.
    SetBkColor(dc, RGB(0, 255, 0));
    line(dc, 0, 4, 25, 4);
    SetBkMode(dc, TRANSPARENT);
    // The pattern runs 9 on, 6 off, 3 on, 6 off and starts at the line's first point, even outside
    // the canvas. Column 0 is 26 steps in, 2 into the second period of 24, so 7 pixels of the dash
    // remain.
    line(dc, -26, 5, 25, 5);
  });
  EXPECT_EQ(sketchOf(picture, 26, 6), (std::vector<std::string>{
                                          "##.....#.......#...#......",
                                          "..##....##...##...#.......",
                                          "..........#.#.............",
                                          "##########################",
                                          "#########oooooo###oooooo#.",
                                          "#######......###......###.",
                                      }));
}

TEST(Gdi, XorTwiceRestoresEveryPixel) {
  const auto feedback = [](HDC dc) {
    const int level = SaveDC(dc);
    const HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 255, 255));
    SelectObject(dc, dotted);
    SetROP2(dc, R2_XORPEN);
    line(dc, -5, 3, 130, 80);
    Ellipse(dc, 60, 40, 100, 70);
    Polygon(dc, kFlag.data(), 3);
    {
      const Using wide(dc, CreatePen(PS_SOLID, 7, RGB(255, 255, 0)));
      line(dc, 5, 80, 50, 60);
    }
    // Puts the earlier pen back, which frees `dotted` to be deleted.
    RestoreDC(dc, level);
    DeleteObject(dotted);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  };
  const TestWindow window(kWidth, kHeight);
  const HDC dc = GetDC(window.handle());
  drawByGdi(dc);
  const Picture before = pictureOf(window.handle());
  feedback(dc);
  const Picture shown = pictureOf(window.handle());
  shown.show("xor");
  // White XOR the default white brush gives black, white XOR the yellow pen gives blue, and the
  // red flag XOR white gives cyan.
  EXPECT_EQ(shown.at(80, 52), kBlack);
  EXPECT_EQ(shown.at(30, 71), kBlue);
  EXPECT_EQ(shown.at(30, 15), (Colour{0, 255, 255}));
  feedback(dc);
  EXPECT_EQ(pictureOf(window.handle()).differenceFrom(before), 0);
  ReleaseDC(window.handle(), dc);
}

TEST(Gdi, MappingScalesPointsAndPens) {
  const Picture picture = onDib([](HDC dc) {
    // Comes first, because fixed modes such as MM_TEXT ignore the extents.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 1000, 2000, nullptr);
    SetWindowExtEx(dc, 1200, 900, nullptr);
    SetViewportOrgEx(dc, 60, 45, nullptr);
    SetViewportExtEx(dc, kWidth, -kHeight, nullptr);
    EXPECT_FALSE(SetWindowExtEx(dc, 0, 900, nullptr));
    const Using brush(dc, CreateSolidBrush(RGB(0, 255, 0)));
    Ellipse(dc, 500, 2400, 700, 2200);
    const Using pen(dc, CreatePen(PS_SOLID, 50, RGB(255, 0, 0)));
    line(dc, 1100, 1800, 1400, 1800);
  });
  picture.show("mapping");
  // Ten units make a pixel and y is turned: x = 60 + (500 - 1000) / 10 = 10, y = 45 - (2400 -
  // 2000) / 10 = 5. The right and lower edges are left out.
  EXPECT_EQ(picture.boxOf(kBlack), (PixelBox{10, 5, 29, 24}));
  EXPECT_EQ(picture.boxOf(kGreen), (PixelBox{11, 6, 28, 23}));
  // The pen is 50 / 10 = 5 pixels wide, and its round caps reach 2 pixels past the ends at 70 and
  // 100.
  EXPECT_EQ(picture.boxOf(kRed), (PixelBox{68, 63, 102, 67}));
}

// In Arial at 20 pixels to the em, "HELL" advances by 50 pixels and its capitals are 14 high.
TEST(Gdi, TextFollowsAlignmentAndEscapement) {
  // The anchor is pixel (60, 60). Right-aligned text starts 50 pixels to its left, so its ink
  // begins near 11; on the baseline the capitals fill the 14 rows from 46 to 59.
  const struct {
    const char* name;
    UINT alignment;
    int escapement, yDirection;
    PixelBox ink;
  } cases[] = {
      {"text_baseline", TA_LEFT | TA_BASELINE, 0, 1, {61, 46, 108, 59}},
      {"text_top_right", TA_RIGHT | TA_TOP, 0, 1, {11, 64, 58, 77}},
      {"text_bottom_centre", TA_CENTER | TA_BOTTOM, 0, 1, {36, 42, 83, 55}},
      {"text_upwards", TA_LEFT | TA_BASELINE, 900, 1, {46, 11, 59, 58}},
      {"text_y_up", TA_LEFT | TA_BASELINE, 0, -1, {61, 46, 108, 59}},
      {"text_y_up_upwards", TA_LEFT | TA_BASELINE, -900, -1, {46, 11, 59, 58}},
  };
  for (const auto& row : cases) {
    const Picture picture = onDib([&](HDC dc) {
      SetMapMode(dc, MM_ANISOTROPIC);
      SetWindowExtEx(dc, 1, 1, nullptr);
      SetViewportExtEx(dc, 1, row.yDirection, nullptr);
      SetViewportOrgEx(dc, 60, 60, nullptr);
      // A negative height sets the em and not the cell, which is why the extent below is 22 high
      // and not 20. Escapement counts tenths of a degree: 900 reads upwards while y points down,
      // -900 once y points up.
      LOGFONTW description{-20, 0, row.escapement};
      // No terminator is copied, since the initialiser has zeroed the rest of the name.
      std::char_traits<WCHAR>::copy(description.lfFaceName, WIDE("Arial"), 5);
      const Using font(dc, CreateFontIndirectW(&description));
      SetTextAlign(dc, row.alignment);
      EXPECT_TRUE(TextOutW(dc, 0, 0, WIDE("HELL"), 4));
      SIZE extent{};
      GetTextExtentPoint32W(dc, WIDE("HELL"), 4, &extent);
      EXPECT_NEAR(extent.cx, 50, 2);
      EXPECT_NEAR(extent.cy, 22, 1);
    });
    picture.show(row.name);
    EXPECT_TRUE(picture.boxOfAllBut(kWhite, 100).isNear(row.ink, 2))
        << row.name << picture.boxOfAllBut(kWhite, 100);
  }
}

TEST(Gdiplus, DrawsLinesDiscsAndImagesOnTransparency) {
  const Picture picture = asPng([](Gdiplus::Graphics& graphics) {
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0), 1);
    graphics.DrawLine(&pen, 5, 5, 50, 5);
    const float dashes[] = {9, 6};
    pen.SetDashPattern(dashes, 2);
    pen.SetColor(Gdiplus::Color());
    // The dashes repeat every 15 pixels, and -300 is 20 periods before 0, so column 0 starts a
    // dash: 19 lies in the dash from 15 to 24, 27 in the gap from 24 to 30.
    graphics.DrawLine(&pen, -300, 10, 100, 10);
    const Gdiplus::SolidBrush halfBlue(Gdiplus::Color(128, 0, 0, 255));
    graphics.FillEllipse(&halfBlue, 10, 20, 40, 30);
    Gdiplus::Bitmap image(8, 8, PixelFormat32bppARGB);
    for (int i = 0; i < 64; ++i)
      image.SetPixel(i % 8, i / 8, Gdiplus::Color(i < 32 ? 0xFF00FF00 : 0xFFFFFFFF));
    // Enlarged five times: green fills rows 30 to 49 and white rows 50 to 69, blended where they
    // meet.
    graphics.DrawImage(&image, 70, 30, 40, 40);
  });
  picture.show("gdiplus_shapes");
  EXPECT_TRUE(picture.boxOf(kRed).isNear({5, 5, 50, 5}, 1)) << picture.boxOf(kRed);
  EXPECT_EQ(picture.at(19, 10), kBlack);
  EXPECT_EQ(picture.at(27, 10).alpha, 0);
  EXPECT_TRUE(picture.at(30, 35).isNear({0, 0, 255, 128}, 1)) << picture.at(30, 35);
  EXPECT_EQ(picture.at(12, 22).alpha, 0);
  EXPECT_EQ(picture.at(90, 38), kGreen);
  EXPECT_EQ(picture.at(90, 60), kWhite);
  EXPECT_EQ(picture.at(90, 72).alpha, 0);
}

TEST(OpenGl, SelectsByName) {
  const MemoryCanvas canvas(kWidth, kHeight);
  withOpenGl(canvas.dc(), kOnBitmap, [] {
    GLuint records[16] = {};
    glSelectBuffer(16, records);
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName replaces the top of the name stack, so there has to be an entry.
    glPushName(0);
    // A 4 by 4 view about (40, 15), inside the flag and clear of the pole, so one hit is recorded.
    glOrtho(38, 42, 13, 17, -1, 1);
    glPolygon(kPole, 1, 0, 1);
    glPolygon(kFlag, 2, 1, 0);
    EXPECT_EQ(glRenderMode(GL_RENDER), 1);
    // A hit record holds the number of names, the least and greatest depth, and then the names, so
    // the first name is at index 3.
    EXPECT_EQ(records[3], 2u);
  });
}

TEST(OpenGl, ANewContextInheritsNothing) {
  const MemoryCanvas earlier(33, 200);
  withOpenGl(earlier.dc(), kOnBitmap, [] {
    const GLubyte green[] = {0, 255, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    for (const GLenum feature : {GL_TEXTURE_2D, GL_LIGHTING, GL_LIGHT3, GL_SCISSOR_TEST}) glEnable(feature);
    glMatrixMode(GL_PROJECTION);
    glScaled(5, 5, 5);
    glPushMatrix();
    // A width of 0 raises an error, left unread here so that the next context can show that it
    // starts without one.
    glLineWidth(0);
  });
  const auto draw = [] {
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EXPECT_FALSE(glIsEnabled(GL_LIGHT3));
    // With no image of its own, texturing has no effect. The green texel of the earlier context
    // would turn the figure black.
    glEnable(GL_TEXTURE_2D);
    drawUpright();
  };
  expectUprightFigure(onDib([&](HDC dc) { withOpenGl(dc, kOnBitmap, draw); }), "opengl_second");
}

TEST(OpenGl, MultisamplingSoftensEdges) {
  int format = 0;
  onWindow([&](HDC dc) {
    withOpenGl(dc, PFD_DOUBLEBUFFER, [&] {
      // The lookup needs a current context, hence this first window. Its own format is already
      // set, so the one found here goes to a second window.
      const auto address = reinterpret_cast<void (*)()>(wglGetProcAddress("wglChoosePixelFormatARB"));
      const int wanted[] = {WGL_DRAW_TO_WINDOW_ARB,
                            1,
                            WGL_DOUBLE_BUFFER_ARB,
                            1,
                            WGL_COLOR_BITS_ARB,
                            32,
                            WGL_SAMPLE_BUFFERS_ARB,
                            1,
                            WGL_SAMPLES_ARB,
                            4,
                            0};
      UINT count = 0;
      reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(address)(dc, wanted, nullptr, 1, &format, &count);
    });
  });
  ASSERT_NE(format, 0);
  const Picture picture = onWindow([&](HDC dc) { withOpenGl(dc, PFD_DOUBLEBUFFER, drawUpright, format); });
  expectUprightFigure(picture, "opengl_multisampled");
  // Half covered edge pixels are pink. Plain red and plain white are both over 80 away from this
  // colour, so they do not count.
  EXPECT_GT(picture.count({255, 128, 128}, 80), 30);
}

}  // namespace
}  // namespace tervane::test

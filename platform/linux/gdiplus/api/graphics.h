#pragma once

#include <memory>

#include "platform/linux/gdiplus/api/images.h"
#include "platform/linux/gdiplus/api/tools.h"

namespace tervane::platform {
struct GraphicsState;
}

namespace Gdiplus {

enum SmoothingMode {
  SmoothingModeDefault,
  SmoothingModeHighSpeed,
  SmoothingModeHighQuality,
  SmoothingModeNone,
  SmoothingModeAntiAlias,
};

enum TextRenderingHint {
  TextRenderingHintSystemDefault,
  TextRenderingHintSingleBitPerPixelGridFit,
  TextRenderingHintSingleBitPerPixel,
  TextRenderingHintAntiAliasGridFit,
  TextRenderingHintAntiAlias,
};

/// Whole coordinates are the centres of pixels for lines and smoothed shapes, and their upper left corners
/// for rectangles, images and text.
class TERVANE_API Graphics : public GdiplusBase {
 public:
  explicit Graphics(HDC dc);
  explicit Graphics(HWND window, BOOL manageColours = FALSE);
  explicit Graphics(Image* image);
  ~Graphics();

  static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
  static Graphics* FromHWND(HWND window, BOOL manageColours = FALSE) {
    return new Graphics(window, manageColours);
  }
  static Graphics* FromImage(Image* image) { return new Graphics(image); }

  /// Until the context is given back, drawing fails with ObjectBusy. That of an image has its top row first,
  /// and makes opaque what it draws on.
  HDC GetHDC();
  void ReleaseHDC(HDC dc);

  Status SetSmoothingMode(SmoothingMode mode);
  Status SetTextRenderingHint(TextRenderingHint hint);

  /// Each transformation is applied to coordinates before those given earlier. Angles are clockwise degrees.
  Status TranslateTransform(REAL dx, REAL dy);
  Status RotateTransform(REAL angle);
  Status ResetTransform();

  /// Keeps the transformation and the smoothing. Restoring a state also forgets those that were saved later.
  UINT Save();
  Status Restore(UINT saved);

  Status Clear(const Color& colour);
  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillPolygon(const Brush* brush, const Point* corners, INT count);
  Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);

  /// A length of -1 takes the text up to its terminator. Lines break only at line feeds.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                    const StringFormat* format, const Brush* brush);
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                    const StringFormat* format, const Brush* brush) {
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
  }

 private:
  /// Records and returns `work(the state)`, or why it cannot run.
  template <class Work>
  Status perform(Work work);

  /// Null if the construction failed.
  std::unique_ptr<tervane::platform::GraphicsState> state_;
};

}  // namespace Gdiplus

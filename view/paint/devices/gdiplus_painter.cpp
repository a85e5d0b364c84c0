#include "view/paint/devices/gdiplus_painter.h"

#include <new>
#include <utility>

#include "foundation/memory/allocator.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane::view {
namespace {

using Gdiplus::REAL;

constexpr double kThinnestPen = 0.5;
constexpr double kWidestPen = 1e6;

// GDI+ pads a string on every side. These shares of the font's size bring it to where GDI would write it.
constexpr double kPaddingAtEnds = 0.18;
constexpr double kPaddingBelowBottom = 0.16;
constexpr double kPaddingBelowMiddle = 0.1;
constexpr double kPaddingBelowBaseline = 0.37;

Gdiplus::Color opaque(Rgb color) { return {color.r, color.g, color.b}; }

/// GDI+ throws nothing: a drawing call that ran out of memory would leave a gap in a picture that passes for
/// whole. It also answers OutOfMemory for shapes that it cannot draw, such as an empty ellipse or far-away
/// corners, which leave the rest of the picture whole: only a shortage that the system saw fails the picture.
template <class Call>
void drawn(Call&& call) {
  const ShortageWatch memory;
  if (call() == Gdiplus::OutOfMemory && memory.ranOut()) throw std::bad_alloc();
}

/// Takes back a turn of the host's graphics, also when the drawing in between fails.
class SavedState {
 public:
  explicit SavedState(Gdiplus::Graphics& graphics) : graphics_(graphics) {
    graphics_.GetLastStatus();
    drawn([&] {
      state_ = graphics_.Save();
      return graphics_.GetLastStatus();
    });
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;
  ~SavedState() { graphics_.Restore(state_); }

 private:
  Gdiplus::Graphics& graphics_;
  decltype(std::declval<Gdiplus::Graphics&>().Save()) state_{};
};

/// In pen widths; empty for a style that is not dashed.
std::span<const REAL> dashesOf(int32_t style) {
  static constexpr REAL kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6};
  static constexpr REAL kDashDotDot[] = {9, 6, 3, 3, 3, 6};
  switch (style < Pen::kLastSolidSymbolStyle ? PS_DOT : style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
  }
}

/// Counter-clockwise degrees from 0 up to 360. A text that is nearly level or plumb becomes so.
double textAngle(Vec3 along) {
  constexpr double kQuarter = 90, kFullTurn = 360, kSnapDegrees = 0.5;
  const double angle = std::atan2(along.y, along.x) / kOneDegree;
  const double nearestQuarter = std::round(angle / kQuarter) * kQuarter;
  const double snapped = std::abs(angle - nearestQuarter) < kSnapDegrees ? nearestQuarter : angle;
  return snapped < 0 ? snapped + kFullTurn : snapped;
}

/// Along the text and downwards, in sizes of the font.
Vec3 paddingShift(uint16_t align) {
  Vec3 shift;
  if (!hasFlag(align, GM_ALIGN_CENTER))
    shift.x = hasFlag(align, GM_ALIGN_RIGHT) ? kPaddingAtEnds : -kPaddingAtEnds;
  if (hasFlag(align, GM_ALIGN_TOP)) return shift;
  shift.y = hasFlag(align, GM_ALIGN_MIDDLE) ? kPaddingBelowMiddle : kPaddingBelowBaseline;
  if (hasFlag(align, GM_ALIGN_BOTTOM)) shift.y = kPaddingBelowBottom;
  return shift;
}

Gdiplus::StringAlignment horizontalAlignment(uint16_t align) {
  if (hasFlag(align, GM_ALIGN_CENTER)) return Gdiplus::StringAlignmentCenter;
  return hasFlag(align, GM_ALIGN_RIGHT) ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear;
}

Gdiplus::StringAlignment verticalAlignment(uint16_t align) {
  if (hasFlag(align, GM_ALIGN_TOP)) return Gdiplus::StringAlignmentNear;
  return hasFlag(align, GM_ALIGN_MIDDLE) ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentFar;
}

/// An underlined text is never bold or italic.
INT fontStyleOf(FontStyle style) {
  if (style.underline) return Gdiplus::FontStyleUnderline;
  return (style.bold ? INT{Gdiplus::FontStyleBold} : 0) | (style.italic ? INT{Gdiplus::FontStyleItalic} : 0);
}

void drawRotatedText(Gdiplus::Graphics& graphics, const Gdiplus::Font& font, const PlacedText& text,
                     Vec3 anchor, double angle) {
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoClip);
  format.SetAlignment(horizontalAlignment(text.align));
  format.SetLineAlignment(verticalAlignment(text.align));
  const Gdiplus::SolidBrush brush(opaque(text.color));
  const auto drawAt = [&](Gdiplus::PointF origin) {
    drawn([&] {
      return graphics.DrawString(text.text.data(), static_cast<INT>(text.text.size()), &font, origin, &format,
                                 &brush);
    });
  };

  const Gdiplus::PointF origin(static_cast<REAL>(anchor.x), static_cast<REAL>(anchor.y));
  if (angle == 0) return drawAt(origin);
  // The host may have a transformation of its own, which the rest of the picture needs too.
  const SavedState unturned(graphics);
  drawn([&] { return graphics.TranslateTransform(origin.X, origin.Y); });
  drawn([&] { return graphics.RotateTransform(static_cast<REAL>(-angle)); });
  drawAt({0, 0});
}

}  // namespace

GdiplusPainter::GdiplusPainter(const View& shown, Gdiplus::Graphics& graphics)
    : Painter(shown),
      graphics_(graphics),
      pen_(opaque({})),
      brush_(opaque({})),
      isReady_(graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias) == Gdiplus::Ok &&
               pen_.GetLastStatus() == Gdiplus::Ok && brush_.GetLastStatus() == Gdiplus::Ok) {
  graphics_.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
}

void GdiplusPainter::usePen(const Pen& pen) {
  if (std::exchange(copiedPen_, &pen) == &pen) return;
  const double width = pen.width < 0 ? -pen.width : std::floor(pen.width * view.transform.scaleX + 0.5);
  pen_.SetWidth(static_cast<REAL>(width > kThinnestPen ? std::min(width, kWidestPen) : kThinnestPen));
  pen_.SetColor(opaque(pen.color));
  if (const std::span<const REAL> dashes = dashesOf(pen.style); !dashes.empty()) {
    pen_.SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
  } else if (pen.style <= PS_SOLID) {
    pen_.SetDashStyle(Gdiplus::DashStyleSolid);
  }
}

void GdiplusPainter::resetPen() {
  usePen(Pen());
  copiedPen_ = nullptr;
}

void GdiplusPainter::setFill(Rgb color) { brush_.SetColor(opaque(color)); }

void GdiplusPainter::line(Pixel from, Pixel to) {
  drawn([&] { return graphics_.DrawLine(&pen_, from.x, from.y, to.x, to.y); });
}

void GdiplusPainter::disc(Pixel centre, int32_t radius) {
  drawn([&] {
    return graphics_.FillEllipse(&brush_, centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
  });
}

void GdiplusPainter::polygon(std::span<const Pixel> corners) {
  std::vector<Gdiplus::Point> points;
  points.reserve(corners.size());
  for (const Pixel corner : corners) points.emplace_back(corner.x, corner.y);
  drawn([&] { return graphics_.FillPolygon(&brush_, points.data(), static_cast<INT>(points.size())); });
}

void GdiplusPainter::text(const PlacedText& text) {
  if (text.face.empty() || isNull(flattened(text.along))) return;
  const double size = truncateTo(std::ceil(std::abs(text.height) * view.transform.scaleX));
  const ShortageWatch memory;
  const Gdiplus::FontFamily family(WideString(text.face).c_str());
  const Gdiplus::Font font(&family, static_cast<REAL>(size), fontStyleOf(text.style), Gdiplus::UnitWorld);
  const bool refused =
      family.GetLastStatus() == Gdiplus::OutOfMemory || font.GetLastStatus() == Gdiplus::OutOfMemory;
  if (refused && memory.ranOut()) throw std::bad_alloc();
  if (!font.IsAvailable()) return;

  const double angle = textAngle(text.along);
  const Vec3 shift = rotatedAboutZ(paddingShift(text.align) * size, -angle * kOneDegree);
  drawRotatedText(graphics_, font, text, vectorOfPixel(view.transform.pixelOfView(text.position)) + shift,
                  angle);
}

}  // namespace tervane::view

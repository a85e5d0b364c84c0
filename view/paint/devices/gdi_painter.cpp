/*
 * Draws shapes, texts and images with GDI into a device context that belongs to the caller. The
 * constructor saves the context's state before it changes anything. Pen and brush stay selected
 * from one call to the next and apply to each shape that follows, while a font is selected only
 * for the length of one call. Positions of shapes arrive as pixels; texts arrive in view
 * coordinates and are converted here.
 */
#include "view/paint/devices/gdi_painter.h"

#include "platform/gdiplus.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane::view {
namespace {

/// A text that runs more steeply into the screen is left out.
constexpr double kSteepestText = 0.9;
/// GDI cannot centre a line vertically, so its bottom is put this many heights lower.
constexpr double kMiddleToBottom = 0.6;

UINT gdiAlignment(uint16_t align) {
  UINT across = hasFlag(align, GM_ALIGN_RIGHT) ? TA_RIGHT : TA_LEFT;
  // Centring wins if the text is marked as right-aligned too.
  if (hasFlag(align, GM_ALIGN_CENTER)) across = TA_CENTER;
  if (hasFlag(align, GM_ALIGN_BOTTOM | GM_ALIGN_MIDDLE)) return across | TA_BOTTOM;
  return across | (hasFlag(align, GM_ALIGN_TOP) ? TA_TOP : TA_BASELINE);
}

}  // namespace

GdiPainter::GdiPainter(const View& shown, HDC dc)
    : Painter(shown), dc_(dc), saved_(dc), plainMix_(GetROP2(dc)) {
  resetPen();
  dropFill();
  SetBkMode(dc_, TRANSPARENT);
  SetBkColor(dc_, view.tools.backgroundColor.colorRef());
}

bool GdiPainter::setXor(bool on) {
  // In XOR mode, drawing the same shape a second time brings back the pixels beneath it. Switching
  // it off returns to the mode that the context had at the start.
  SetROP2(dc_, on ? R2_XORPEN : plainMix_);
  return on;
}

void GdiPainter::usePen(const Pen& pen) {
  // Pens are compared by address, so a pen that is altered in place is not selected again until
  // another one or resetPen() comes between. A pen without a GDI object leaves the former one in
  // use.
  if (pen.gdi != nullptr && std::exchange(pen_, &pen) != &pen) SelectObject(dc_, pen.gdi.get());
}

void GdiPainter::resetPen() {
  // Forgetting the pen makes the next usePen() select its pen even if it is the same as before.
  pen_ = nullptr;
  SelectObject(dc_, GetStockObject(BLACK_PEN));
}

void GdiPainter::setFill(Rgb color) {
  // The old brush has to be out of the context before reset() deletes it. If no new one can be
  // made, shapes stay unfilled.
  dropFill();
  fill_.reset(CreateSolidBrush(color.colorRef()));
  if (fill_ != nullptr) SelectObject(dc_, fill_.get());
}

void GdiPainter::dropFill() {
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  fill_.reset();
}

void GdiPainter::line(Pixel from, Pixel to) {
  MoveToEx(dc_, from.x, from.y, nullptr);
  LineTo(dc_, to.x, to.y);
}

void GdiPainter::disc(Pixel centre, int32_t radius) {
  // Ellipse() also draws the outline with the selected pen, as Polygon() does.
  Ellipse(dc_, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
}

void GdiPainter::polygon(std::span<const Pixel> corners) {
  std::vector<POINT> points;
  points.reserve(corners.size());
  for (const Pixel corner : corners) points.push_back({corner.x, corner.y});
  Polygon(dc_, points.data(), static_cast<int>(points.size()));
}

void GdiPainter::text(const PlacedText& text) {
  // For a unit direction the limit is about 64 degrees. It also ensures that something is left to
  // normalise once the direction is flattened.
  if (std::abs(text.along.z) > kSteepestText) return;
  const Vec3 along = normalized(flattened(text.along));
  const bool isCentred = hasFlag(text.align, GM_ALIGN_MIDDLE) && !hasFlag(text.align, GM_ALIGN_BOTTOM);
  const double drop = isCentred ? kMiddleToBottom * text.height : 0;
  // The cross product points from the foot of the text to its top, so subtracting moves the anchor
  // down: by 6 for a centred text of height 10.
  const Pixel anchor = view.transform.pixelOfView(text.position - cross(kAxisZ, along) * drop);

  GdiObject<HFONT> font;
  if (!text.face.empty())
    font = createRotatedFont(along, text.height * view.transform.scaleX, text.face, text.style);
  // Declared after `font`, so it is destroyed first and takes the font out of the context before
  // the font is deleted. Without a usable font the text is written in the one already selected.
  const SavedDc withoutFont(dc_);
  if (font != nullptr) SelectObject(dc_, font.get());
  SetTextAlign(dc_, gdiAlignment(text.align));
  SetTextColor(dc_, text.color.colorRef());
  TextOutW(dc_, anchor.x, anchor.y, text.text.data(), static_cast<int>(text.text.size()));
}

bool GdiPainter::image(ByteView file, ImageFrame frame) {
  Gdiplus::Graphics graphics(dc_);
  return graphics.GetLastStatus() == Gdiplus::Ok && drawImageBytes(graphics, file, frame);
}

std::optional<double> GdiPainter::textWidth(WideView text, WideView face, double height) {
  if (text.empty() || face.empty()) return std::nullopt;
  const GdiObject<HFONT> font = createRotatedFont(kAxisX, height * view.transform.scaleX, face);
  if (font == nullptr) return std::nullopt;
  const SavedDc withoutFont(dc_);
  SelectObject(dc_, font.get());
  SIZE extent{};
  if (!GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &extent)) return std::nullopt;
  // The extent is in pixels. At a scale of 4, a height of 2.5 asks for a 10-pixel font, and an
  // extent of 60 pixels becomes a width of 15.
  return extent.cx / view.transform.scaleX;
}

}  // namespace tervane::view

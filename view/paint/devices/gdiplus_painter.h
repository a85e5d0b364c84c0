/*
 * Carries out the Painter calls on a borrowed GDI+ Graphics, with a pen and a solid brush of its
 * own. Requests for XOR, a plain edge or no fill change nothing here, so the shared drawing code
 * can make them on either device.
 */
#pragma once

#include "platform/gdiplus.h"
#include "view/paint/devices/painter.h"

namespace tervane::view {

/// Switches the antialiasing of `graphics` on, and leaves it so. Failures stay in its last status.
class GdiplusPainter final : public Painter {
 public:
  GdiplusPainter(const View& shown, Gdiplus::Graphics& graphics);

  // `paintWith` asks this before it draws anything, and gives up on the frame if it is false.
  bool isReady() const { return isReady_; }

  bool setXor(bool) override { return false; }
  void usePen(const Pen& pen) override;
  void resetPen() override;
  void usePlainEdge() override {}
  void setFill(Rgb color) override;
  void dropFill() override {}

  void line(Pixel from, Pixel to) override;
  void disc(Pixel centre, int32_t radius) override;
  void polygon(std::span<const Pixel> corners) override;
  void text(const PlacedText& text) override;
  bool image(ByteView file, ImageFrame frame) override { return drawImageBytes(graphics_, file, frame); }
  std::optional<double> textWidth(WideView, WideView, double) override { return std::nullopt; }

 private:
  Gdiplus::Graphics& graphics_;
  Gdiplus::Pen pen_;
  Gdiplus::SolidBrush brush_;
  const Pen* copiedPen_ = nullptr;
  bool isReady_;
};

}  // namespace tervane::view

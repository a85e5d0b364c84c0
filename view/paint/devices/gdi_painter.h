#pragma once

#include "view/paint/devices/painter.h"
#include "view/paint/devices/window_dc.h"

namespace tervane::view {

/// Leaves the tools and modes of the device context as it found them.
class GdiPainter final : public Painter {
 public:
  GdiPainter(const View& shown, HDC dc);

  bool isReady() const { return saved_.isValid(); }

  bool setXor(bool on) override;
  void usePen(const Pen& pen) override;
  void resetPen() override;
  void usePlainEdge() override { resetPen(); }
  void setFill(Rgb color) override;
  void dropFill() override;

  void line(Pixel from, Pixel to) override;
  void disc(Pixel centre, int32_t radius) override;
  void polygon(std::span<const Pixel> corners) override;
  void text(const PlacedText& text) override;
  bool image(ByteView file, ImageFrame frame) override;
  std::optional<double> textWidth(WideView text, WideView face, double height) override;

 private:
  HDC dc_;
  GdiObject<HBRUSH> fill_;  // Outlives `saved_`, which deselects it.
  SavedDc saved_;
  int plainMix_;
  const Pen* pen_ = nullptr;
};

}  // namespace tervane::view

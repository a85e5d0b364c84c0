#pragma once

#include "foundation/io/bytes.h"
#include "view/paint/devices/images.h"
#include "view/scene/camera/clipping.h"
#include "view/scene/handle/handle.h"

namespace tervane::view {

/// A surface is clipped to its viewport. A window has a wide margin, so that texts and arrows, which are
/// drawn whole or not at all, may reach over its edge.
ClipRect clipRectOf(const View& view);

/// One line of text, in view coordinates.
struct PlacedText {
  /// Turned about its position, if it asks to stay readable and would not be.
  PlacedText upright() const;

  Vec3 position;
  Vec3 along;  ///< unit
  double height;
  uint16_t align;  ///< `gm_text_align`
  Rgb color;
  WideView text;
  WideView face;  ///< if empty, GDI writes in the font of its context and GDI+ not at all
  FontStyle style = {};
};

/// Draws for one pass over a view, with GDI or GDI+. It starts with a thin black pen and no fill.
class Painter {
 public:
  explicit Painter(const View& shown) : view(shown), clip(clipRectOf(shown)) {}
  virtual ~Painter() = default;
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  /// Returns whether XOR is now in effect, which it never is with GDI+.
  virtual bool setXor(bool on) = 0;

  /// GDI passes over a pen that the host has not defined. The pen must stay as it is during the pass.
  virtual void usePen(const Pen& pen) = 0;
  virtual void resetPen() = 0;
  /// What follows is outlined by a thin black line, where the device outlines fills at all.
  virtual void usePlainEdge() = 0;
  virtual void setFill(Rgb color) = 0;
  /// GDI+ has no hollow brush, and goes on filling in the last colour.
  virtual void dropFill() = 0;

  // These four are not clipped. GDI outlines discs and polygons with the pen.
  virtual void line(Pixel from, Pixel to) = 0;
  virtual void disc(Pixel centre, int32_t radius) = 0;
  virtual void polygon(std::span<const Pixel> corners) = 0;
  virtual void text(const PlacedText& text) = 0;

  /// False if the bytes are no image.
  virtual bool image(ByteView file, ImageFrame frame) = 0;
  /// In drawing units; empty if the text cannot be measured, and with GDI+.
  virtual std::optional<double> textWidth(WideView text, WideView face, double height) = 0;

  /// Between unrounded pixels. A line that is shorter than a pixel still shows.
  void clippedLine(Vec3 from, Vec3 to);
  /// Between view points.
  void viewLine(Vec3 from, Vec3 to) {
    clippedLine(view.transform.exactPixelOfView(from), view.transform.exactPixelOfView(to));
  }
  /// The outline through four view points.
  void viewQuad(const std::array<Vec3, 4>& corners);
  /// Left out if a corner is clipped.
  void smallPolygon(std::initializer_list<Pixel> corners);
  /// Left out unless its box, which is `width` long, is not clipped at all.
  void textIfVisible(const PlacedText& placed, double width);

  const View& view;
  const ClipRect clip;
};

constexpr Vec3 vectorOfPixel(Pixel pixel) {
  return {static_cast<double>(pixel.x), static_cast<double>(pixel.y), 0};
}

}  // namespace tervane::view

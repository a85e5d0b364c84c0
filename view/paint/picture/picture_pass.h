#pragma once

#include "view/paint/devices/painter.h"

namespace tervane::view {

/// One drawing of one edge picture, and the choices that follow from its mode.
struct PicturePass {
  bool erases() const { return mode == ZD_DRAW_ERASE; }
  bool highlights() const { return mode == ZD_DRAW_HIGHLIGHT || mode == ZD_DRAW_XOR; }

  /// For symbol lines and dimensions, whose own pen is `plain`.
  const Pen& penFor(const Pen& plain) const {
    if (erases()) return tools.backgroundPen;
    if (selected) return tools.fillPen;
    if (mode == ZD_DRAW_HIGHLIGHT) return tools.rubberBandPen;
    return mode == ZD_DRAW_XOR ? tools.backgroundPen : plain;
  }

  /// For arrowheads and dots, which a highlight only outlines.
  void setSymbolFill(Rgb plain) const {
    if (!highlights()) painter.setFill(erases() ? tools.backgroundColor : plain);
  }

  Rgb textColor(Rgb plain) const {
    if (erases()) return tools.backgroundColor;
    return selected ? tools.fillPen.color : plain;
  }

  Painter& painter;
  zd_draw_mode mode;
  bool selected;
  bool isXor;  ///< then nothing is filled or written
  const View& view = painter.view;
  const ViewTransform& transform = view.transform;
  const DrawingTools& tools = view.tools;
};

}  // namespace tervane::view

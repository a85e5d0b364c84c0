/*
 * Draws arrows and dots at line ends, markers on selected objects, and the three axes at the world
 * origin. Lines and markers have their positions converted to pixels first and their shapes built
 * there, while the axes are laid out in world units chosen to give a pixel size. Line and marker
 * pens depend on the pass, so erasing changes colours but not geometry. A function that sets a
 * fill drops it again before it returns.
 */
#include "view/paint/picture/marks.h"

namespace tervane::view {
namespace {

// The order is part of the style code: drawSymbolLine() computes these values from a pen's style,
// two styles to a symbol.
enum class Symbol { kFilledArrow, kOpenArrow, kDoubleArrow, kDot };

constexpr int32_t kLastSymbolStyle = -18;
constexpr int32_t kDottedStyleOffset = 10;
constexpr double kSecondArrowSetBack = 0.75;

constexpr int32_t kDotRadius = 4;
constexpr int32_t kCrossReach = 8;
// The parameter of a marker's node.
constexpr uint16_t kMarkerDark = 2;
constexpr uint16_t kMarkerGrey = 3;

constexpr int32_t kLeastArrowheadPixels = 2;

// A negative `extra` is a size in pixels, so -12 gives 12 pixels at every zoom. A positive one
// grows with the scale: 0.5 at scale 40 gives 20 pixels. Values near zero fall back to the size
// from the tools.
double symbolPixels(const PicturePass& pass, const Pen& pen) {
  constexpr double kLeastPixels = 0.9, kLeastUnits = 0.001;
  if (pen.extra < -kLeastPixels) return -pen.extra;
  const double scale = pass.transform.scaleX;
  return pen.extra > kLeastUnits ? pen.extra * scale : pass.tools.arrowPixels(scale);
}

Pixel truncated(Vec3 p) { return {roundToPixel(std::trunc(p.x)), roundToPixel(std::trunc(p.y))}; }

/// In unrounded pixels. `ahead` is the unit direction in which the line arrives at `tip`.
void drawSymbol(Painter& painter, Symbol symbol, Vec3 tip, Vec3 ahead, double size) {
  const Vec3 base = tip - ahead * size;
  // Perpendicular to the line and rounded to whole pixels per side: a size of 10 with a share of
  // 0.25 gives floor(3.0) = 3, so the base is 6 pixels wide.
  const auto halfWidth = [&](double share) { return cross(kAxisZ, ahead) * std::floor(size * share + 0.5); };
  switch (symbol) {
    case Symbol::kFilledArrow:
      painter.smallPolygon(
          {truncated(tip), truncated(base + halfWidth(0.25)), truncated(base - halfWidth(0.25))});
      break;
    case Symbol::kOpenArrow:
      painter.clippedLine(base + halfWidth(0.5), tip);
      painter.clippedLine(tip, base - halfWidth(0.5));
      break;
    case Symbol::kDoubleArrow:
      drawSymbol(painter, Symbol::kOpenArrow, tip, ahead, size);
      drawSymbol(painter, Symbol::kOpenArrow, tip - ahead * (size * kSecondArrowSetBack), ahead, size);
      break;
    case Symbol::kDot:
      if (painter.clip.contains(tip))
        painter.disc({roundToPixel(tip.x), roundToPixel(tip.y)}, roundToPixel(size / 3));
      break;
  }
}

const Pen& markerPen(const PicturePass& pass, uint16_t state) {
  if (pass.erases()) return pass.tools.backgroundPen;
  if (state == kMarkerGrey) return pass.tools.greyPen;
  return state == kMarkerDark ? pass.tools.darkPen : pass.tools.fillPen;
}

}  // namespace

bool hasEndSymbols(const Pen& pen) { return pen.style < 0 && pen.style >= kLastSymbolStyle; }

void drawSymbolLine(const PicturePass& pass, const Pen& pen, Vec3 from, Vec3 to) {
  Painter& painter = pass.painter;
  // Left unrounded, so that the direction of a short line, and with it that of its arrow, is not
  // distorted.
  const Vec3 start = pass.transform.exactPixelOfView(from), end = pass.transform.exactPixelOfView(to);
  painter.usePen(pass.penFor(pen));
  painter.clippedLine(start, end);

  // The styles from -1 down take the symbols in turn: each at the end, then at both ends.
  const int32_t style = pen.style < Pen::kLastSolidSymbolStyle ? pen.style + kDottedStyleOffset : pen.style;
  // Style -13, once shifted to -3, gives symbol (3 - 1) / 2 = 1, an open arrow, and being odd
  // draws it at the end only; -14 becomes -4 and draws it at both ends. A result of 0 or more
  // leaves a plain line.
  if (style >= 0) return;
  const auto symbol = static_cast<Symbol>((-style - 1) / 2);
  const Vec3 ahead = direction(start, end);
  const double size = symbolPixels(pass, pen);
  pass.setSymbolFill(pen.color);
  drawSymbol(painter, symbol, end, ahead, size);
  if (style % 2 == 0) drawSymbol(painter, symbol, start, -ahead, size);
  painter.dropFill();
}

void drawMarker(const PicturePass& pass, const gm_node& node) {
  // Relies on the snap kinds having consecutive values; a kind inserted between these two would
  // also be drawn as a square.
  const bool isSquare = node.kind >= GMNODE_PSNAP_LEFT && node.kind <= GMNODE_PSNAP_CORNER4 &&
                        pass.view.has(ZD_OPTION_SNAP_MARKERS);
  if (!isSquare && node.kind != GMNODE_SELECTED_POINT && node.kind != GMNODE_SELECTED_CROSS) return;
  Painter& painter = pass.painter;
  const Pixel at = pass.transform.pixelOfView(vectorOf(node));
  if (!painter.clip.contains(at)) return;

  const Pen& pen = markerPen(pass, node.parameter);
  painter.usePen(pen);
  painter.setFill(pen.color);
  const int32_t reach = isSquare ? pass.view.osnap.halfSize + 1 : kCrossReach;
  const int32_t left = at.x - reach, top = at.y - reach, right = at.x + reach, bottom = at.y + reach;
  if (isSquare) {
    painter.smallPolygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
  } else if (node.kind == GMNODE_SELECTED_POINT) {
    painter.disc(at, kDotRadius);
  } else {
    painter.line({left, top}, {right, bottom});
    painter.line({left, bottom}, {right, top});
  }
  painter.usePlainEdge();
  painter.dropFill();
}

void drawOriginMark(Painter& painter) {
  const View& view = painter.view;
  if (view.paint.originMarkMode < 1) return;

  struct Axis {
    Pixel shaftEnd, barb1, barb2, tip;
  };
  // Dividing by the scale cancels the zoom: a size of 60 at scale 2 gives a third of 10 world
  // units, thus an axis of 30 units, or 60 pixels when it lies across the view.
  const double third = view.paint.originMarkSize / view.transform.scaleX / 3;
  const auto pixelOf = [&](Vec3 thirds) { return view.transform.pixelOfWorld(thirds * third); };
  const auto axisAlong = [&](Vec3 along, Vec3 side) {
    return Axis{pixelOf(2 * along), pixelOf(2 * along + side), pixelOf(2 * along - side), pixelOf(3 * along)};
  };
  const Pixel origin = pixelOf(kOrigin);
  const Axis axes[] = {axisAlong(kAxisX, kAxisY), axisAlong(kAxisY, kAxisX), axisAlong(kAxisZ, kAxisX)};
  // The corners of all three axes are tested before the first stroke, so the mark appears complete
  // or not at all.
  for (const Axis& axis : axes) {
    for (const Pixel corner : {origin, axis.barb1, axis.barb2, axis.tip})
      if (!painter.clip.contains(corner)) return;
  }

  painter.usePen(view.tools.originPen);
  for (const Axis& axis : axes)
    if (axis.shaftEnd != origin) painter.line(origin, axis.shaftEnd);
  painter.setFill(view.tools.originPen.color);
  for (const Axis& axis : axes) {
    // Barbs that point at the viewer fall on nearly the same pixel, as those of the X axis do when
    // looking along Y; such a head is left out.
    const int32_t width =
        std::max(std::abs(axis.barb1.x - axis.barb2.x), std::abs(axis.barb1.y - axis.barb2.y));
    if (width >= kLeastArrowheadPixels) painter.smallPolygon({axis.barb1, axis.barb2, axis.tip});
  }
  painter.resetPen();
  painter.dropFill();
}

}  // namespace tervane::view

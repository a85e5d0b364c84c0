/*
 * Draws one polyline as a filled polygon, as separate segments, or as both when it is selected. A
 * surface colour or the flag on the end node asks for the fill. Segments whose own pen has end
 * symbols go to drawSymbolLine(); the others take a pen from the mode, the selection or the line
 * type, in that order.
 */
#include "view/paint/picture/polylines.h"

#include "tervane/geometry/model_flags.h"
#include "view/paint/picture/marks.h"
#include "view/scene/pictures/pictures.h"

namespace tervane::view {
namespace {

constexpr size_t kFewestFilledPoints = 3;

std::optional<Rgb> fillOf(const PicturePass& pass, Nodes points, std::optional<Rgb> surfaceColor) {
  // Read before the size is checked, so the polyline needs at least one node.
  const gm_node& end = points.back();
  if (pass.isXor || points.size() < kFewestFilledPoints || end.kind != GMNODE_PLINE_ENDPOINT)
    return std::nullopt;
  // With neither a surface colour nor the fill flag, this returns the empty optional, which means
  // no fill.
  if (surfaceColor || !hasFlag(end.parameter, CGmModelFlags::kPlineFilled)) return surfaceColor;
  const Pen* pen = pass.tools.userPen(points.front().parameter);
  return pen != nullptr ? pen->color : Rgb();
}

void fill(const PicturePass& pass, Nodes points, Rgb color) {
  std::vector<Pixel> corners;
  corners.reserve(points.size());
  for (const gm_node& point : points) {
    // One point that is not finite abandons the polygon before any state of the painter has
    // changed.
    if (!isFinite(flattened(vectorOf(point)))) return;
    corners.push_back(pass.transform.pixelOfView(vectorOf(point)));
  }

  Painter& painter = pass.painter;
  painter.usePlainEdge();
  if (pass.erases()) painter.usePen(pass.tools.backgroundPen);
  painter.setFill(pass.erases() ? pass.tools.backgroundColor : color);
  painter.polygon(corners);
  painter.dropFill();
}

/// Null keeps the pen in effect.
const Pen* segmentPen(const PicturePass& pass, Linetype linetype) {
  const DrawingTools& tools = pass.tools;
  if (pass.erases() || pass.mode == ZD_DRAW_XOR) return &tools.backgroundPen;
  if (pass.mode == ZD_DRAW_HIGHLIGHT) return &tools.rubberBandPen;
  if (pass.selected) return &tools.fillPen;
  if (linetype == GM_LINETYPE_HIDDEN) return &tools.pen1002;
  if (linetype == GM_LINETYPE_CENTER) return &tools.pen1004;
  const Pen* own = tools.userPen(linetype);
  return own != nullptr ? own : tools.extraPen(linetype);
}

void drawSegment(const PicturePass& pass, Linetype linetype, Vec3 from, Vec3 to) {
  if (linetype == GM_LINETYPE_UNDRAWN) return;
  if (linetype == GM_LINETYPE_HIDDEN && pass.mode != ZD_DRAW_HIGHLIGHT && !showsHiddenEdges(pass.view))
    return;
  if (const Pen* own = pass.tools.userPen(linetype); own != nullptr && hasEndSymbols(*own))
    return drawSymbolLine(pass, *own, from, to);

  if (const Pen* pen = segmentPen(pass, linetype)) pass.painter.usePen(*pen);
  pass.painter.viewLine(from, to);
}

}  // namespace

void drawPolyline(const PicturePass& pass, Nodes points, std::optional<Rgb> surfaceColor) {
  if (const std::optional<Rgb> color = fillOf(pass, points, surfaceColor)) {
    fill(pass, points, *color);
    if (!pass.selected) return;
  }
  // The line type of a segment stands in the node where it starts; the last node's parameter is
  // read as flags instead.
  for (size_t i = 1; i < points.size(); ++i)
    drawSegment(pass, points[i - 1].parameter, vectorOf(points[i - 1]), vectorOf(points[i]));
}

}  // namespace tervane::view

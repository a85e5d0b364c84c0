/*
 * Draws a picture of lines and dimensions into a rectangle of a GDI device context, fitted and
 * centred with y upwards. The entry function works on a copy of the picture, turns its curves into
 * polylines, measures it and hands it to EdgeDrawing. That class first fixes scale, origin and
 * mapping, then walks the nodes once. The reader is passed on by reference, so the polyline and
 * text steps consume their own nodes and the walk goes on behind them.
 */
#include "foundation/numeric.h"
#include "foundation/text/format.h"
#include "geometry/core/nodes/passes/queries.h"
#include "geometry/core/text/text_nodes.h"
#include "platform/gdi.h"
#include "tervane/geometry/edge_pictures.h"
#include "tervane/model/preview_control.h"
#include "view/paint/devices/window_dc.h"

namespace tervane::model {
namespace {

constexpr double kCurveStepDegrees = 3;
// Serves both as the smallest extent that is scaled and as the text height up to which dimensions
// are left out.
constexpr double kNoExtent = 0.001;
// Logical coordinates are whole numbers, so a small picture is enlarged to this extent, and a huge one
// shrunk.
constexpr double kLeastExtent = 2000, kMostExtent = 1e6;
constexpr double kRoomAround = 1.3;
constexpr double kArrowPixels = 8, kMostArrowPerHeight = 0.6;
constexpr size_t kLongestText = 79;

// Selects a new pen, brush or font while it lives.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), before_(SelectObject(dc, object)) {}
  // Two copies would both delete the same object.
  Selected(const Selected&) = delete;
  ~Selected() {
    // The former object goes back first, because GDI does not delete a pen, brush or font that is
    // still selected.
    SelectObject(dc_, before_);
    DeleteObject(object_);
  }

 private:
  HDC dc_;
  HGDIOBJ object_, before_;
};

// The bias decides the rounding: with 0.01, 2.995 becomes 3 but 2.5 becomes 2, so tiny calculation
// errors do not cost a unit; with 0.5, 2.5 becomes 3.
POINT floored(Vec3 p, double bias) {
  return {truncateTo(std::floor(p.x + bias)), truncateTo(std::floor(p.y + bias))};
}
POINT logical(Vec3 p) { return floored(p, 0.01); }
POINT nearest(Vec3 p) { return floored(p, 0.5); }

// Dimensions are laid out from the whole coordinates at which their ends are really drawn.
Vec3 onGrid(Vec3 p) { return {1.0 * logical(p).x, 1.0 * logical(p).y, 0}; }

// The pens stay the caller's. The text height comes in model units, and EdgeDrawing scales its own
// copy.
struct Style {
  std::span<const HPEN> pens;
  COLORREF color;
  double textHeight;
};

class EdgeDrawing {
 public:
  EdgeDrawing(HDC dc, const RECT& area, const ModelBounds& box, const Style& style) : dc_(dc), style_(style) {
    const Vec3 size = box.high - box.low;
    const double extent = std::max(size.x, size.y);
    // An extent of 100 gives the scale 2000 / 100 = 20, one of 5,000,000 gives 0.2, and between
    // the two limits it stays 1. A picture with almost no extent is not scaled, which avoids
    // dividing by zero.
    scale_ = extent >= kNoExtent ? std::clamp(extent, kLeastExtent, kMostExtent) / extent : 1;
    // Far from the origin the coordinates would not fit, so the window's origin is taken off beforehand.
    origin_ = flattened(midpoint(box.low, box.high) * scale_);
    // A whole origin shifts the coordinates without changing how they round.
    origin_ = {std::floor(origin_.x), std::floor(origin_.y), 0};
    // Has to come before mapOnto, which limits the arrows by the scaled text height.
    style_.textHeight *= scale_;
    mapOnto(area, size * scale_);
  }

  void draw(const gm_model& picture) {
    for (NodeReader nodes(picture); !nodes.atEnd();) {
      const gm_node node = nodes.next();
      if (node.kind != GMNODE_PLINE_STARTPOINT) continue;
      if (node.parameter != GM_LINETYPE_DIMENSION) {
        drawPolyline(node, nodes);
      } else if (nodes.isAt(GMNODE_PLINE_ENDPOINT) && style_.textHeight > kNoExtent) {
        // The end point is read in a statement of its own, so that textAt finds the reader at the
        // node behind it.
        const Vec3 end = placed(nodes.next());
        drawDimension(placed(node), end, textAt(nodes));
      }
    }
  }

 private:
  Vec3 placed(const gm_node& node) const { return vectorOf(node) * scale_ - origin_; }

  // Widens the shorter direction so that both axes get the same scale. A size of 2000 by 500 in an
  // area of 200 by 100 pixels is fitted as 2000 by 1000, and with room around it the window is
  // 2600 by 1300. Eight pixels of arrow are then 104 units, unless the text height allows less.
  void mapOnto(const RECT& area, Vec3 size) {
    const double width = 1.0 * area.right - area.left, height = 1.0 * area.bottom - area.top;
    const Vec3 fitted = size.x / width > size.y / height ? Vec3{size.x, height / width * size.x, 0}
                                                         : Vec3{width / height * size.y, size.y, 0};
    // At least 1, because GDI does not accept a window extent of zero.
    const auto withRoom = [](double side) { return std::max(truncateTo(kRoomAround * std::floor(side)), 1); };
    arrow_ = std::min(std::floor(kArrowPixels * withRoom(fitted.x) / width + 0.5),
                      kMostArrowPerHeight * style_.textHeight);

    // The mode comes first: GDI ignores extents set while a fixed mapping mode is active.
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowOrgEx(dc_, 0, 0, nullptr);
    SetWindowExtEx(dc_, withRoom(fitted.x), withRoom(fitted.y), nullptr);
    // Logical zero falls on the middle of the area, which matches the midpoint that placed() takes
    // off.
    SetViewportOrgEx(dc_, truncateTo(area.left + width / 2), truncateTo(area.top + height / 2), nullptr);
    SetViewportExtEx(dc_, truncateTo(width), truncateTo(-height), nullptr);
    SetBkMode(dc_, TRANSPARENT);
  }

  void moveTo(Vec3 p) { MoveToEx(dc_, logical(p).x, logical(p).y, nullptr); }
  void lineTo(Vec3 p) { LineTo(dc_, logical(p).x, logical(p).y); }

  // A segment's line type stands in the node it starts from, so it is read before moving on. The
  // loop also ends where the nodes run out without an end point.
  void drawPolyline(gm_node from, NodeReader& nodes) {
    moveTo(placed(from));
    while (from.kind != GMNODE_PLINE_ENDPOINT && !nodes.atEnd()) {
      const auto linetype = static_cast<int16_t>(from.parameter);
      from = nodes.next();
      if (linetype == GM_LINETYPE_HIDDEN || linetype == GM_LINETYPE_UNDRAWN) {
        moveTo(placed(from));
      } else if (linetype >= 1) {
        // Line types count from 1 and pens from 0. A type beyond the pens, or one whose pen is
        // null, is drawn in black.
        HPEN pen = linetype <= std::ssize(style_.pens) ? style_.pens[linetype - 1] : nullptr;
        SelectObject(dc_, pen != nullptr ? pen : GetStockObject(BLACK_PEN));
        lineTo(placed(from));
      }
    }
  }

  // Without a text node nothing is consumed, and the empty result makes drawDimension write the
  // measured length.
  static WideString textAt(NodeReader& nodes) {
    if (nodes.isAt(GMNODE_TXT_WBUF)) return readWideText(nodes, kLongestText).value_or(WideString());
    if (!nodes.isAt(GMNODE_TXT_BUF)) return {};
    const gm_node node = nodes.next();
    return toWide(viewOfField(reinterpret_cast<const char*>(bytesOf(node).data()), kTextChunkBytes),
                  kCodePageSystem);
  }

  void drawDimension(Vec3 p1, Vec3 p2, WideString text) {
    constexpr double kTextSlack = 1.2, kLevelWithin = 2;
    const double span = distance(p1, p2);
    if (text.empty()) text = formatText(WIDE("%0.0lf"), span / scale_);
    const double textWidth = text.size() * arrow_;
    // The width is an estimate that takes a character to be as wide as an arrow is long. With five
    // characters and arrows of 100, the text is cramped on spans below 1.2 * 500 + 200 = 800.
    const bool isCramped = kTextSlack * textWidth > span - 2 * arrow_;

    // A cramped text goes beyond the right end, or the lower end of an upright line.
    Vec3 from = onGrid(p1), to = onGrid(p2);
    if (from.x > to.x || (to.x - from.x < kLevelWithin && to.y > from.y)) std::swap(from, to);
    const Vec3 along = direction(from, to), arrow = along * arrow_;

    const Selected pen(dc_, CreatePen(PS_SOLID, 0, style_.color)), brush(dc_, CreateSolidBrush(style_.color));
    // When cramped, the line starts two arrow lengths before its first end and runs on under the
    // text, and the arrows point inwards from outside.
    moveTo(isCramped ? from - 2 * arrow : from);
    lineTo(isCramped ? to + 1.5 * arrow + along * textWidth : to);
    drawArrow(from, isCramped ? -arrow : arrow);
    drawArrow(to, isCramped ? arrow : -arrow);

    const Vec3 way = to - from;
    constexpr double kTenthsPerRadian = 10 * kDegreesPerRadian, kUpright = 900;
    // With y upwards, GDI turns texts the other way round.
    const double tenths = std::abs(way.y) < kLevelWithin   ? 0
                          : std::abs(way.x) < kLevelWithin ? kUpright
                                                           : -std::atan(way.y / way.x) * kTenthsPerRadian;
    drawText(text, isCramped ? logical(to + 1.5 * arrow) : nearest(midpoint(from, to)),
             isCramped ? TA_LEFT : TA_CENTER, tenths);
  }

  void drawArrow(Vec3 tip, Vec3 toBase) {
    // The base reaches a quarter of the arrow length to either side: an arrow of 104 gets 26 each
    // way.
    const Vec3 barb = normalized(cross(kAxisZ, toBase)) * std::floor(arrow_ / 4 + 0.5);
    const POINT corners[] = {nearest(tip), nearest(tip + toBase + barb), nearest(tip + toBase - barb)};
    Polygon(dc_, corners, std::size(corners));
  }

  void drawText(const WideString& text, POINT at, UINT alignment, double tenthsOfDegree) {
    LOGFONTW font = {};
    // A negative height asks GDI for the height of the characters without internal leading. Zero
    // would select a default size, hence at least 1.
    font.lfHeight = -std::max(truncateTo(std::min(style_.textHeight, kMostExtent)), 1);
    font.lfEscapement = roundTo(tenthsOfDegree);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    copyTerminated(font.lfFaceName, std::size(font.lfFaceName), WIDE("Arial"));
    const Selected selected(dc_, CreateFontIndirectW(&font));
    SetTextColor(dc_, style_.color);
    SetTextAlign(dc_, alignment | TA_BASELINE);
    TextOutW(dc_, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
  }

  HDC dc_;
  Style style_;
  double scale_ = 1;
  Vec3 origin_;
  double arrow_ = 0;
};

}  // namespace
}  // namespace tervane::model

using namespace tervane;
using namespace tervane::model;

void zm_draw_edgepic_dc(HDC dc, const RECT* rectangle, const gm_model* picture, uint32_t color,
                        float textHeight, const HPEN* pens, int penCount) {
  // An empty rectangle must not get further, because mapOnto divides by its width and height.
  if (dc == nullptr || rectangle == nullptr || rectangle->right <= rectangle->left ||
      rectangle->bottom <= rectangle->top)
    return;
  // The curves are converted in place, so this is done on a copy and the caller's picture stays as
  // it was.
  OwnedModel lines;
  if (gm_model_append_model(&lines, picture) != kSuccess ||
      gm_edgepic_to_polypic(&lines, kCurveStepDegrees) != kSuccess)
    return;
  const std::optional<ModelBounds> box = boundsOfNodes(nodesOf(lines));
  if (!box || !isFinite(box->high - box->low)) return;

  // EdgeDrawing does not put back the mapping, text settings and line pens it sets, so this has to
  // outlive the drawing.
  const view::SavedDc state(dc);
  const Style style = {
      {pens, pens != nullptr ? static_cast<size_t>(std::max(penCount, 0)) : 0}, color, textHeight};
  guarded([&] { EdgeDrawing(dc, *rectangle, *box, style).draw(lines); });
}

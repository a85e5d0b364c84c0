/*
 * Translates between the visible part of the drawing and the positions of the window's scroll
 * bars. updateScrollBars() stores the range in view.extents.scrollRange, and all positions are
 * fractions of that range, so it must have run before positions are set or a scroll request is
 * answered. Requests become a position first and then a new view offset.
 */
#include "view/scene/camera/scroll_bars.h"

#include "platform/user.h"
#include "view/input/snapping.h"

namespace tervane::view {
namespace {

constexpr int kPositions = 1000;
constexpr int kLineStep = 50;
constexpr int kPageStep = 500;
constexpr double kRangeReach = 1.5;  // from the middle of the drawing, in its own size
constexpr double kLeastDrawingSize = 10;
constexpr int32_t kLeastVisiblePixels = 10;

/// In view coordinates.
Vec3 visibleSize(const View& view) {
  // The lower limit keeps the size above zero when the window has been shrunk to nothing.
  const PixelRect rect = viewportRect(view);
  return {std::max(rect.width(), kLeastVisiblePixels) / view.transform.scaleX,
          std::max(rect.height(), kLeastVisiblePixels) / view.transform.scaleY, 0};
}

ModelBounds visibleRect(const View& view) {
  const Vec3 middle{view.transform.offsetX, view.transform.offsetY, 0}, half = visibleSize(view) / 2;
  return {middle - half, middle + half};
}

ModelBounds scrollRangeOf(const View& view) {
  const auto& [low, high] = view.extents.drawing;
  const Vec3 middle = midpoint(low, high);
  // A drawing from 0 to 100 has its middle at 50 and a reach of 150, which gives -100 to 200. The
  // range is then widened to take in whatever is visible, so that no position falls outside it.
  const Vec3 reach = maximum(high - low, {kLeastDrawingSize, kLeastDrawingSize, 0}) * kRangeReach;
  const ModelBounds visible = visibleRect(view);
  return {minimum(middle - reach, visible.low), maximum(middle + reach, visible.high)};
}

bool hasBar(const View& view, int bar) {
  return view.hwnd != nullptr && !(bar == SB_HORZ ? view.noHScroll : view.noVScroll);
}

int positionsFor(const View& view, int bar, double length) {
  const Vec3 range = view.extents.scrollRange.high - view.extents.scrollRange.low;
  // In a range of 300 units, a length of 75 becomes 250 positions.
  return truncateTo(std::floor(length * kPositions / (bar == SB_HORZ ? range.x : range.y)));
}

void updatePosition(const View& view, int bar) {
  if (!hasBar(view, bar)) return;
  const ModelBounds range = view.extents.scrollRange, visible = visibleRect(view);
  // View y grows upwards but a vertical bar counts from the top, hence the distance from the high
  // end.
  const double scrolled = bar == SB_HORZ ? visible.low.x - range.low.x : range.high.y - visible.high.y;
  SetScrollPos(view.hwnd, bar, positionsFor(view, bar, scrolled), TRUE);
}

void updateBar(const View& view, int bar) {
  if (!hasBar(view, bar)) return;
  const Vec3 visible = visibleSize(view);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // The position is left out and set afterwards, since Windows limits it by the range and page in
  // force.
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = kPositions;
  // A page that covered the whole range would make the bar vanish.
  info.nPage = std::clamp(positionsFor(view, bar, bar == SB_HORZ ? visible.x : visible.y), 0, kPositions - 1);
  SetScrollInfo(view.hwnd, bar, &info, TRUE);
  updatePosition(view, bar);
}

void scrollTo(View& view, int bar, int position) {
  // The bar stops where its page reaches the end of the range, and the view must stop with it.
  SetScrollPos(view.hwnd, bar, std::clamp(position, 0, kPositions), TRUE);
  position = GetScrollPos(view.hwnd, bar);
  const auto& [low, high] = view.extents.scrollRange;
  // The position marks the edge of the visible part while the offset is its middle, hence the
  // added half. With a range from -100 to 200, position 500 and 60 visible units, the offset
  // becomes -100 + 150 + 30 = 80.
  const Vec3 fromCorner = (high - low) * position / kPositions + visibleSize(view) / 2;
  if (bar == SB_HORZ) {
    view.transform.offsetX = low.x + fromCorner.x;
  } else {
    view.transform.offsetY = high.y - fromCorner.y;
  }
  updateSnapPixels(view);
  requestRedraw(view);
}

}  // namespace

void updateScrollBars(View& view) {
  // Must come first, as both bars are computed from the stored range.
  view.extents.scrollRange = scrollRangeOf(view);
  updateBar(view, SB_VERT);
  updateBar(view, SB_HORZ);
}

void updateScrollPositions(const View& view) {
  updatePosition(view, SB_VERT);
  updatePosition(view, SB_HORZ);
}

void scroll(View& view, int bar, int request, int trackPosition) {
  // The zoom rectangle is on the screen in pixels, and scrolling would move the drawing away
  // beneath it.
  if (!hasBar(view, bar) || view.operations.zoomWindow.state == ZoomWindow::State::kSecondCorner) return;
  const int position = GetScrollPos(view.hwnd, bar);
  switch (request) {
    case SB_LINEUP: return scrollTo(view, bar, position - kLineStep);
    case SB_LINEDOWN: return scrollTo(view, bar, position + kLineStep);
    case SB_PAGEUP: return scrollTo(view, bar, position - kPageStep);
    case SB_PAGEDOWN: return scrollTo(view, bar, position + kPageStep);
    case SB_THUMBTRACK: return scrollTo(view, bar, trackPosition);
    default: return;
  }
}

}  // namespace tervane::view

/*
 * Gives a surface zeroed memory of its own in either row order, and fills rectangles by copying
 * their first row.
 */
#include "platform/linux/raster/surface.h"

namespace tervane::platform {

bool Surface::allocate(int width, int height, RowOrder order) {
  *this = {};
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  // Large blocks from calloc take no memory until they are drawn on.
  owned_.reset(static_cast<Pixel*>(std::calloc(static_cast<size_t>(width) * height, sizeof(Pixel))));
  if (!owned_) return false;
  width_ = width;
  height_ = height;
  stride_ = order == kTopDown ? width : -width;
  // Bottom-up, the top row is the last in memory: with 4 x 3 pixels it starts at 8, and the stride
  // of -4 leads row 2 back to 0.
  topRow_ = owned_.get() + (order == kTopDown ? 0 : static_cast<size_t>(width) * (height - 1));
  return true;
}

void Surface::fill(const RECT& area, Pixel pixel) {
  if (isEmpty(area)) return;
  std::fill(row(area.top) + area.left, row(area.top) + area.right, pixel);
  for (int y = area.top + 1; y < area.bottom; ++y)
    std::copy(row(area.top) + area.left, row(area.top) + area.right, row(y) + area.left);
}

}  // namespace tervane::platform

#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/linux/drawing_types.h"

namespace tervane::platform {

/// 0xAARRGGBB, as GDI+, Cairo and 32-bit DIBs all have it.
using Pixel = uint32_t;

inline constexpr Pixel kOpaque = 0xFF000000;

constexpr Pixel pixelOf(COLORREF colour) {
  return kOpaque | Pixel{GetRValue(colour)} << 16 | Pixel{GetGValue(colour)} << 8 | GetBValue(colour);
}
constexpr COLORREF colourOf(Pixel pixel) { return pixelOf(pixel) & ~kOpaque; }

constexpr bool isEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

constexpr RECT intersection(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

/// The pixels of a window or a bitmap, which GDI, GDI+ and OpenGL all draw into.
class Surface {
 public:
  /// The most that Cairo draws on.
  static constexpr int kMaxSide = 32767;

  enum RowOrder { kTopDown, kBottomUp };

  Surface() = default;
  /// Draws into the caller's memory. `stride` counts pixels, and may be negative.
  Surface(int width, int height, Pixel* topRow, ptrdiff_t stride)
      : width_(width), height_(height), topRow_(topRow), stride_(stride) {}

  /// Replaces the pixels by zeros. If the size is out of range or memory is short, the surface is left empty.
  bool allocate(int width, int height, RowOrder order = kTopDown);

  int width() const { return width_; }
  int height() const { return height_; }
  RECT bounds() const { return {0, 0, width_, height_}; }
  ptrdiff_t stride() const { return stride_; }
  RowOrder rowOrder() const { return stride_ < 0 ? kBottomUp : kTopDown; }

  /// Rows count from the top of the picture.
  Pixel* row(int y) const { return topRow_ + y * stride_; }
  /// The row that comes first in memory.
  Pixel* memory() const { return row(rowOrder() == kTopDown ? 0 : height_ - 1); }

  /// `area` must lie within the bounds.
  void fill(const RECT& area, Pixel pixel);

 private:
  struct Free {
    void operator()(Pixel* pixels) const { std::free(pixels); }
  };

  int width_ = 0;
  int height_ = 0;
  Pixel* topRow_ = nullptr;
  ptrdiff_t stride_ = 0;
  std::unique_ptr<Pixel, Free> owned_;
};

}  // namespace tervane::platform

#pragma once

// Things to draw on, and reading back what was drawn.

#include "platform/gdi.h"
#include "tervane/foundation/system_handles.h"
#include "tests/support/picture.h"

namespace tervane::test {

/// Starts GDI+ for the rest of the process.
void startGdiplus();

/// The top left `width` by `height` pixels of a context without mapping.
Picture pictureOf(HDC dc, int width, int height);
Picture pictureOf(Gdiplus::Bitmap& bitmap);

/// A memory context with a white 32-bit DIB. OpenGL comes out upright on one that is kBottomUp.
class MemoryCanvas {
 public:
  enum RowOrder { kBottomUp, kTopDown };

  MemoryCanvas(int width, int height, RowOrder order = kBottomUp);
  ~MemoryCanvas();
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC dc() const { return dc_; }
  Picture picture() const;

 private:
  int width_;
  int height_;
  RowOrder order_;
  HDC dc_;
  HBITMAP bitmap_;
  RGBQUAD* pixels_ = nullptr;
};

}  // namespace tervane::test

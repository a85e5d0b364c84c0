/*
 * Copies drawn pixels out of GDI and GDI+ into Picture objects, whose rows run from the top.
 * MemoryCanvas owns a device context and the DIB selected into it, and reads that DIB's memory
 * directly; the pixels of any other context are first copied onto such a canvas.
 */
#include "tests/support/drawing.h"

#include <algorithm>

#include "platform/gdiplus.h"

namespace tervane::test {

void startGdiplus() {
  ULONG_PTR token = 0;
  const Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

Picture pictureOf(HDC dc, int width, int height) {
  if (width < 1 || height < 1) return {};
  const MemoryCanvas copy(width, height);
  return BitBlt(copy.dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY) ? copy.picture() : Picture();
}

Picture pictureOf(Gdiplus::Bitmap& bitmap) {
  const Gdiplus::Rect all(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
  Gdiplus::BitmapData data{};
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
    return {};
  Picture picture(all.Width, all.Height);
  for (int y = 0; y < all.Height; ++y) {
    // Stride is signed, so the step is also right for rows that run upwards in memory.
    const auto* row =
        reinterpret_cast<const RGBQUAD*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
    for (int x = 0; x < all.Width; ++x)
      picture.set(x, y, {row[x].rgbRed, row[x].rgbGreen, row[x].rgbBlue, row[x].rgbReserved});
  }
  bitmap.UnlockBits(&data);
  return picture;
}

MemoryCanvas::MemoryCanvas(int width, int height, RowOrder order)
    : width_(width), height_(height), order_(order), dc_(CreateCompatibleDC(nullptr)) {
  const BITMAPINFO info{
      {sizeof(BITMAPINFOHEADER), width, order == kTopDown ? -height : height, 1, 32, BI_RGB}};
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0);
  SelectObject(dc_, bitmap_);
  std::fill_n(pixels_, width * height, RGBQUAD{255, 255, 255, 0});
}

MemoryCanvas::~MemoryCanvas() {
  // The context goes first, because a bitmap still selected into one cannot be deleted.
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

Picture MemoryCanvas::picture() const {
  // GDI batches drawing calls, which must reach the DIB before its memory is read.
  GdiFlush();
  Picture picture(width_, height_);
  for (int y = 0; y < height_; ++y) {
    // In a bottom-up DIB of height 10, the top row of the picture is row 9 in memory.
    const RGBQUAD* row = pixels_ + (order_ == kTopDown ? y : height_ - 1 - y) * width_;
    for (int x = 0; x < width_; ++x) picture.set(x, y, {row[x].rgbRed, row[x].rgbGreen, row[x].rgbBlue});
  }
  return picture;
}

}  // namespace tervane::test

/*
 * Converts pixels between straight and premultiplied colours, one by one for callers and as a
 * whole when drawing on an image begins or ends. read() and write() look at the current form, so
 * callers see straight colours in both.
 */
#include "platform/linux/gdiplus/image_pixels.h"

#include <span>

namespace tervane::platform {
namespace {

template <class Scale>
Pixel withChannelsScaled(Pixel pixel, Scale scale) {
  // The alpha is kept. `scale` must not return more than 0xFF, or the excess would spill into the
  // neighbouring channel.
  return (pixel & kOpaque) | scale(pixel >> 16 & 0xFF) << 16 | scale(pixel >> 8 & 0xFF) << 8 |
         scale(pixel & 0xFF);
}

Pixel straightened(Pixel pixel) {
  const Pixel alpha = pixel >> 24;
  if (alpha == 0 || alpha == 0xFF) return pixel;
  // The cap is needed where a channel exceeds its alpha. Adding half the divisor rounds to the
  // nearest.
  return withChannelsScaled(
      pixel, [&](Pixel channel) { return std::min<Pixel>(0xFF, (channel * 0xFF + alpha / 2) / alpha); });
}

}  // namespace

Pixel premultiplied(Pixel straight) {
  const Pixel alpha = straight >> 24;
  if (alpha == 0 || alpha == 0xFF) return alpha == 0 ? 0 : straight;
  // 200 at alpha 128 becomes 100, which straightened() turns into 199: the loss that keeping
  // straight colours avoids.
  return withChannelsScaled(straight, [&](Pixel channel) { return (channel * alpha + 0x7F) / 0xFF; });
}

void ImagePixels::read(int x, int y, int count, Pixel* out) const {
  const Pixel* first = surface_.row(y) + x;
  if (isPremultiplied()) {
    std::transform(first, first + count, out, [](Pixel pixel) { return straightened(pixel); });
  } else {
    // Formats without alpha may hold anything in the top byte, so it is read as opaque.
    const Pixel alpha = hasAlpha() ? 0 : kOpaque;
    std::transform(first, first + count, out, [=](Pixel pixel) { return pixel | alpha; });
  }
}

void ImagePixels::write(int x, int y, Pixel pixel) {
  blank_ = false;
  surface_.row(y)[x] = isPremultiplied() ? premultiplied(pixel) : pixel;
}

template <Pixel (*convert)(Pixel)>
void ImagePixels::convertAll() {
  // PARGB stays premultiplied throughout, and formats without alpha have nothing to multiply.
  if (format_ != PixelFormat32bppARGB) return;
  for (int y = 0; y < height(); ++y) {
    // Leaving the zeros alone keeps the untouched pages of a large image out of memory.
    for (Pixel& pixel : std::span(surface_.row(y), width()))
      if (pixel != 0 && pixel < kOpaque) pixel = convert(pixel);
  }
}

void ImagePixels::beginDrawing() {
  // Only the first of several painters converts; a second pass would multiply the colours again.
  if (painters_++ == 0 && !blank_) convertAll<premultiplied>();
  blank_ = false;
}

void ImagePixels::endDrawing() {
  if (--painters_ == 0) convertAll<straightened>();
}

}  // namespace tervane::platform

// Any bytes either are refused, or give an image that survives the way through PNG.

#include <cstdlib>

#include "platform/gdiplus.h"
#include "tervane/foundation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kMaxPixelsToEncode = 1 << 16;
  CImageHolder image;
  if (!image.loadFromMemory(data, static_cast<int>(size)) ||
      image.width() * image.height() > kMaxPixelsToEncode)
    return 0;

  CByteBuffer png;
  CImageHolder copy;
  const bool survived = encodeImageToBuffer(image.bitmap, WIDE("image/png"), png) == 0 &&
                        copy.loadFromMemory(png.data(), png.dataLen()) && copy.width() == image.width() &&
                        copy.height() == image.height();
  if (!survived) std::abort();
  return 0;
}

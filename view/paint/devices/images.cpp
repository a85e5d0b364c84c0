/*
 * Decodes an image from memory and draws it into a frame of pixels, which is first made to match
 * the image's proportions if the fit asks for that.
 */
#include "view/paint/devices/images.h"

#include <cmath>

#include "foundation/numeric.h"
#include "platform/gdiplus.h"
#include "tervane/foundation/image_holder.h"

namespace tervane::view {
namespace {

constexpr int kLeastFittedSide = 2;

// Takes about the same from both ends. Start 10 and length 100 cut to 41 give start 39, as half of
// the 59 spare pixels is truncated to 29.
void narrowAboutMiddle(int32_t& start, int32_t& length, int32_t newLength) {
  start = truncateTo(start + std::trunc((static_cast<double>(length) - newLength) / 2));
  length = newLength;
}

// A 200 by 100 image within a 100 by 100 frame needs a height of 50, so y moves down by 25. If the
// frame is only 30 high, the width becomes 60 instead and x moves by 20.
ImageFrame fitted(ImageFrame frame, int32_t width, int32_t height) {
  if (frame.fit == kFitWithoutEnlarging) {
    // Once the frame is no larger than the image, the fitting below can only shrink it further.
    if (frame.width > width) narrowAboutMiddle(frame.x, frame.width, width);
    if (frame.height > height) narrowAboutMiddle(frame.y, frame.height, height);
  }
  const int32_t fullHeight = truncateTo(std::ceil(static_cast<double>(frame.width) * height / width));
  if (frame.fit == kFitToWidth) {
    frame.height = fullHeight;
  } else if (fullHeight <= frame.height) {
    narrowAboutMiddle(frame.y, frame.height, fullHeight);
  } else {
    const int32_t fullWidth = truncateTo(std::ceil(static_cast<double>(frame.height) * width / height));
    narrowAboutMiddle(frame.x, frame.width, fullWidth);
  }
  return frame;
}

}  // namespace

bool drawImageBytes(Gdiplus::Graphics& graphics, ByteView file, ImageFrame frame) {
  CImageHolder image;
  if (!image.loadFromMemory(file.data(), static_cast<int>(file.size()))) return false;
  if (frame.fit > kFitStretched) {
    // `fitted` divides by both sides, so this test has to come first.
    if (image.width() < kLeastFittedSide || image.height() < kLeastFittedSide) return false;
    frame = fitted(frame, image.width(), image.height());
  }
  return graphics.DrawImage(image.bitmap, frame.x, frame.y, frame.width, frame.height) == Gdiplus::Ok;
}

}  // namespace tervane::view

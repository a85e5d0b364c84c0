#pragma once

// Image files. Decoders take untrusted bytes, give null for what they cannot read, and believe no size that
// the bytes at hand could not fill. All of them may throw std::bad_alloc.

#include <memory>
#include <span>
#include <vector>

#include "platform/linux/gdiplus/image_pixels.h"

namespace tervane::platform {

using Bytes = std::vector<BYTE>;
using EncodedImage = std::span<const BYTE>;

/// Whether an image of this size may be decoded from a file of `fileSize` bytes, in a format that packs at
/// most `pixelsPerByte` pixels into a byte.
constexpr bool isCredibleSize(int64_t width, int64_t height, size_t fileSize, int64_t pixelsPerByte) {
  constexpr int64_t kMaxPixels = int64_t{1} << 27;
  if (std::min(width, height) < 1 || std::max(width, height) > Surface::kMaxSide) return false;
  return width * height <= std::min(kMaxPixels, static_cast<int64_t>(fileSize) * pixelsPerByte);
}

/// Chooses the decoder by the file's signature.
std::shared_ptr<ImagePixels> decodeImage(EncodedImage file);
std::shared_ptr<ImagePixels> decodePng(EncodedImage file);
std::shared_ptr<ImagePixels> decodeJpeg(EncodedImage file);

bool encodePng(const ImagePixels& image, Bytes& file);
bool encodeBmp(const ImagePixels& image, Bytes& file);
bool encodeJpeg(const ImagePixels& image, Bytes& file);

/// For the callbacks of C libraries, through which nothing may be thrown.
bool tryAppend(Bytes& file, const void* data, size_t size);

}  // namespace tervane::platform

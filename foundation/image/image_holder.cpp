/*
 * Decodes an image from a caller's bytes into a GDI+ bitmap. The bitmap goes on using its stream,
 * so the stream is kept beside it and released after it. Each load first drops the previous image,
 * and a failed one leaves both pointers null.
 */
#include "tervane/foundation/image_holder.h"

#include <cstring>
#include <utility>

#include "platform/gdiplus.h"

namespace {

constexpr int kMinImageSize = 10;

/// Null on failure.
IStream* streamOverCopyOf(const void* bytes, size_t size) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return nullptr;
  if (void* memory = GlobalLock(block)) {
    std::memcpy(memory, bytes, size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, which frees it on its last release. GlobalFree() below
    // is reached only while no stream owns it.
    if (SUCCEEDED(CreateStreamOnHGlobal(block, TRUE, &stream))) return stream;
  }
  GlobalFree(block);
  return nullptr;
}

}  // namespace

bool CImageHolder::loadFromMemory(const void* bytes, int size) {
  release();
  if (bytes == nullptr || size < kMinImageSize) return false;
  stream = streamOverCopyOf(bytes, static_cast<size_t>(size));
  if (stream != nullptr) bitmap = Gdiplus::Bitmap::FromStream(stream, FALSE);
  // FromStream() can return an object even when decoding failed, so its status counts too.
  if (bitmap != nullptr && bitmap->GetLastStatus() == Gdiplus::Ok) return true;
  release();
  return false;
}

void CImageHolder::release() {
  delete std::exchange(bitmap, nullptr);
  if (stream != nullptr) std::exchange(stream, nullptr)->Release();
}

int CImageHolder::width() const { return bitmap != nullptr ? static_cast<int>(bitmap->GetWidth()) : 0; }

int CImageHolder::height() const { return bitmap != nullptr ? static_cast<int>(bitmap->GetHeight()) : 0; }

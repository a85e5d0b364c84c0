/*
 * Encodes GDI+ images in the format that a MIME type names, either straight to a file or into a
 * byte buffer. For a buffer, the image is saved to a memory stream, which readStreamToBuffer()
 * rewinds and copies out piece by piece. GDI+ must be started before any of this is called. The
 * functions that fill a buffer reset it on entry, and again if reading fails midway.
 */
#include <memory>

#include "foundation/memory/allocator.h"
#include "foundation/text/wide.h"
#include "platform/gdiplus.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/image_holder.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = -1;

constexpr int32_t kReadSize = 8192;
/// What the buffer has to spare before each read. Callers see it in allocLen().
constexpr int32_t kReadRoom = kReadSize + 10;
// Full reads would hit the 32-bit length limit long before this, so it only stops streams that
// keep handing out tiny pieces.
constexpr int kMaxReads = 1'000'000;

struct StreamReleaser {
  void operator()(IStream* stream) const { stream->Release(); }
};

bool appendRest(IStream& stream, CByteBuffer& out) {
  for (int reads = 0; reads < kMaxReads; ++reads) {
    // The length is compared before the addition, which could otherwise overflow.
    if (out.dataLen() > INT32_MAX - kReadRoom || out.reAlloc(out.dataLen() + kReadRoom) == nullptr)
      return false;
    ULONG count = 0;
    const HRESULT result = stream.Read(out.data() + out.dataLen(), kReadSize, &count);
    // A count above the request would move the data length past the room reserved.
    if ((result != S_OK && result != S_FALSE) || count > kReadSize) return false;
    out.setDataLen(out.dataLen() + static_cast<int32_t>(count));
    // Streams signal their end either by S_FALSE, perhaps with some last bytes, or by S_OK with
    // none. A short read alone does not end the loop.
    if (result == S_FALSE || count == 0) return true;
  }
  return false;
}

}  // namespace

int getEncoderClsid(const WideChar* mimeType, CLSID* clsid) {
  UINT count = 0;
  UINT size = 0;
  if (mimeType == nullptr || clsid == nullptr) return kFailure;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return kFailure;

  // GDI+ gives the size in bytes, as the strings that the entries point to lie behind the array.
  // It can therefore exceed count times the entry size.
  const tervane::Block<Gdiplus::ImageCodecInfo[]> encoders(
      static_cast<Gdiplus::ImageCodecInfo*>(tervane::allocate(size)));
  if (!encoders || Gdiplus::GetImageEncoders(count, size, encoders.get()) != Gdiplus::Ok) return kFailure;
  for (UINT index = 0; index < count; ++index) {
    // The comparison is exact, so "image/PNG" does not find "image/png".
    if (tervane::viewOf(encoders[index].MimeType) != mimeType) continue;
    *clsid = encoders[index].Clsid;
    return static_cast<int>(index);
  }
  return kFailure;
}

int encodeImageToBuffer(Gdiplus::Image* image, const WideChar* mimeType, CByteBuffer& out) {
  out.reset();
  CLSID encoder;
  IStream* created = nullptr;
  // Index 0 is a valid encoder, so only negative results mean failure.
  if (image == nullptr || getEncoderClsid(mimeType, &encoder) < 0) return kFailure;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &created))) return kFailure;

  const std::unique_ptr<IStream, StreamReleaser> stream(created);
  if (image->Save(stream.get(), &encoder, nullptr) != Gdiplus::Ok) return kFailure;
  return readStreamToBuffer(stream.get(), out);
}

int saveImageToFile(Gdiplus::Image* image, const WideChar* mimeType, const WideChar* path) {
  CLSID encoder;
  if (image == nullptr || getEncoderClsid(mimeType, &encoder) < 0) return kFailure;
  return image->Save(path, &encoder, nullptr) == Gdiplus::Ok ? kSuccess : kFailure;
}

int readStreamToBuffer(IStream* stream, CByteBuffer& out) {
  out.reset();
  // After Save() the position is behind the bytes written, and reading from there would find
  // nothing. A stream without any bytes counts as a failure.
  const bool rewound =
      stream != nullptr && SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr));
  if (rewound && appendRest(*stream, out) && out.dataLen() > 0) return kSuccess;
  out.reset();
  return kFailure;
}

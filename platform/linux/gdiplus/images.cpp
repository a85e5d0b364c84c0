/*
 * Creates images from sizes, foreign pixels or streams, gives access to their pixels, and encodes
 * them to streams or files. Construction leaves `pixels_` null on failure, which the later calls
 * answer with InvalidParameter or an empty value. Both Save() methods share save(), which picks an
 * encoder by class id and hands the finished bytes to a function that stores them. LockBits()
 * lends a copy of an area, and UnlockBits() ends that loan.
 */
#include <cstring>

#include "platform/linux/codecs/codecs.h"
#include "platform/linux/gdiplus/gdiplus.h"
#include "platform/linux/without_throwing.h"

using namespace tervane::platform;

namespace Gdiplus {
namespace {

struct Encoder {
  ImageCodecInfo info;
  bool (*encode)(const ImagePixels&, Bytes&);
};

/// The class ids are those of Windows, since hosts may know them by heart.
constexpr CLSID encoderId(uint32_t number) {
  // Only the first field differs between encoders: number 6 gives 0x557CF406.
  return {0x557CF400 + number, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}

constexpr Encoder kEncoders[] = {
    {{encoderId(0), u"image/bmp"}, encodeBmp},
    {{encoderId(1), u"image/jpeg"}, encodeJpeg},
    {{encoderId(6), u"image/png"}, encodePng},
};

/// Encodes the whole image before `store` sees any of it.
template <class Store>
Status save(const ImagePixels* pixels, const CLSID* id, Store store) {
  if (pixels == nullptr || id == nullptr) return InvalidParameter;
  for (const Encoder& encoder : kEncoders) {
    if (std::memcmp(&encoder.info.Clsid, id, sizeof *id) != 0) continue;
    return withoutThrowing(OutOfMemory, [&] {
      Bytes bytes;
      // The limit keeps the size within what the casts to DWORD can carry.
      if (!encoder.encode(*pixels, bytes) || bytes.size() > INT32_MAX) return OutOfMemory;
      return store(bytes.data(), static_cast<DWORD>(bytes.size())) ? Ok : Win32Error;
    });
  }
  return UnknownImageFormat;
}

bool writeFile(const WCHAR* path, const BYTE* bytes, DWORD size) {
  // CREATE_ALWAYS empties an existing file, so its old content is gone even if the writing then
  // fails.
  const HANDLE file =
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  const bool written = WriteFile(file, bytes, size, &done, nullptr) && done == size;
  // CloseHandle() stands first so that the file is closed after a failed write too. A failure to
  // close counts as a failure to write, and the incomplete file is removed.
  if (CloseHandle(file) && written) return true;
  DeleteFileW(path);
  return false;
}

/// Empty on failure.
Bytes readAll(IStream& stream) {
  ULARGE_INTEGER size{};
  // Seeking to the end tells the size. Reading then starts at the beginning, wherever the stream
  // stood before.
  if (FAILED(stream.Seek({}, STREAM_SEEK_END, &size)) || size.QuadPart > INT32_MAX) return {};
  Bytes bytes(size.QuadPart);
  ULONG done = 0;
  if (FAILED(stream.Seek({}, STREAM_SEEK_SET, nullptr)) ||
      FAILED(stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &done)))
    return {};
  // A read may deliver less than was asked for; the rest of the buffer is cut off.
  bytes.resize(done);
  return bytes;
}

bool has32Bits(PixelFormat format) {
  return format == PixelFormat32bppRGB || format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB;
}

bool isSupported(PixelFormat format) {
  return has32Bits(format) || format == PixelFormat24bppRGB || format == PixelFormat16bppRGB555 ||
         format == PixelFormat16bppRGB565;
}

bool contains(const ImagePixels* pixels, const Rect& area) {
  // Subtracting from the image's size cannot overflow once X and Y are known not to be negative,
  // whereas X + Width could. An image 10 wide accepts X = 5 with a Width of up to 5.
  return pixels != nullptr && area.X >= 0 && area.Y >= 0 && area.Width > 0 && area.Height > 0 &&
         area.Width <= pixels->width() - area.X && area.Height <= pixels->height() - area.Y;
}

}  // namespace

Status GetImageEncodersSize(UINT* count, UINT* size) {
  if (count == nullptr || size == nullptr) return InvalidParameter;
  *count = std::size(kEncoders);
  *size = *count * sizeof(ImageCodecInfo);
  return Ok;
}

Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders) {
  // Both numbers must be exactly those given by GetImageEncodersSize(); a larger buffer is refused
  // too.
  if (encoders == nullptr || count != std::size(kEncoders) || size != count * sizeof *encoders)
    return GenericError;
  // The copied MIME types point to string literals, so they stay valid and the caller frees only
  // the array.
  for (const Encoder& encoder : kEncoders) *encoders++ = encoder.info;
  return Ok;
}

Image::~Image() = default;

// A zero may stand for a failed construction, which the recorded status then tells.
UINT Image::GetWidth() { return record(pixels_ ? Ok : InvalidParameter) == Ok ? pixels_->width() : 0; }

UINT Image::GetHeight() { return record(pixels_ ? Ok : InvalidParameter) == Ok ? pixels_->height() : 0; }

PixelFormat Image::GetPixelFormat() { return pixels_ ? pixels_->format() : PixelFormatUndefined; }

Status Image::Save(IStream* stream, const CLSID* encoder, std::nullptr_t) {
  if (stream == nullptr) return record(InvalidParameter);
  return record(save(pixels_.get(), encoder, [&](const BYTE* bytes, DWORD size) {
    // Written at the stream's current position. A short write counts as a failure.
    ULONG done = 0;
    return SUCCEEDED(stream->Write(bytes, size, &done)) && done == size;
  }));
}

Status Image::Save(const WCHAR* path, const CLSID* encoder, std::nullptr_t) {
  if (path == nullptr) return record(InvalidParameter);
  return record(save(pixels_.get(), encoder,
                     [&](const BYTE* bytes, DWORD size) { return writeFile(path, bytes, size); }));
}

// Without a top row the stride is not looked at.
Bitmap::Bitmap(INT width, INT height, PixelFormat format) : Bitmap(width, height, 0, format, nullptr) {}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* topRow) {
  record(withoutThrowing(OutOfMemory, [&] {
    if (std::min(width, height) < 1 || std::max(width, height) > Surface::kMaxSide || !isSupported(format))
      return InvalidParameter;
    Surface surface;
    if (topRow != nullptr) {
      constexpr INT kPixelSize = sizeof(Pixel);
      const bool aligned = stride % kPixelSize == 0 && reinterpret_cast<uintptr_t>(topRow) % kPixelSize == 0;
      // The stride is in bytes and may be negative for images stored bottom up. A width of 100
      // needs at least 400 or at most -400.
      if (!has32Bits(format) || !aligned || std::abs(stride / kPixelSize) < width) return InvalidParameter;
      // The caller's buffer has to outlive the Bitmap and also any Graphics on it, which shares
      // these pixels and may still convert them when it is destroyed.
      surface = Surface(width, height, reinterpret_cast<Pixel*>(topRow), stride / kPixelSize);
    } else if (!surface.allocate(width, height)) {
      return OutOfMemory;
    }
    pixels_ = std::make_shared<ImagePixels>(std::move(surface), format);
    // The caller's own pixels may hold anything, so they are not marked.
    if (topRow == nullptr) pixels_->markBlank();
    return Ok;
  }));
}

Bitmap::Bitmap(IStream* stream, BOOL) {
  record(withoutThrowing(OutOfMemory, [&] {
    // A failed read yields no bytes, so it ends like undecodable data, without an image.
    if (stream != nullptr) pixels_ = decodeImage(readAll(*stream));
    return pixels_ ? Ok : InvalidParameter;
  }));
}

Status Bitmap::GetPixel(INT x, INT y, Color* colour) {
  if (colour == nullptr || !contains(pixels_.get(), {x, y, 1, 1})) return record(InvalidParameter);
  Pixel pixel;
  pixels_->read(x, y, 1, &pixel);
  *colour = pixel;
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& colour) {
  if (!contains(pixels_.get(), {x, y, 1, 1})) return record(InvalidParameter);
  // While a Graphics draws on the image, the colour is stored premultiplied and may come back
  // slightly changed.
  pixels_->write(x, y, colour.GetValue());
  return Ok;
}

Status Bitmap::LockBits(const Rect* asked, UINT mode, PixelFormat format, BitmapData* data) {
  // For an image that failed to construct, this area is 0 by 0, which contains() refuses.
  const Rect area = asked != nullptr ? *asked : Rect(0, 0, GetWidth(), GetHeight());
  if (data == nullptr || !contains(pixels_.get(), area)) return record(InvalidParameter);
  // Leaves the modes 1 and 5, which are reading into a buffer of the Bitmap's or of the caller's.
  if (format != PixelFormat32bppARGB || (mode & ~ImageLockModeUserInputBuf) != ImageLockModeRead)
    return record(NotImplemented);
  if (locked_) return record(WrongState);

  return record(withoutThrowing(OutOfMemory, [&] {
    // Without the flag, the Bitmap owns the buffer and sets pointer and stride. With it, both come
    // from the caller, whose buffer must hold the area's rows at that stride.
    if ((mode & ImageLockModeUserInputBuf) == 0) {
      lockedCopy_ = std::make_unique<ARGB[]>(static_cast<size_t>(area.Width) * area.Height);
      data->Scan0 = lockedCopy_.get();
      data->Stride = area.Width * INT{sizeof(ARGB)};
    }
    if (data->Scan0 == nullptr) return InvalidParameter;
    data->Width = area.Width;
    data->Height = area.Height;
    data->PixelFormat = format;

    std::vector<Pixel> row(area.Width);
    for (int y = 0; y < area.Height; ++y) {
      // The rows are copied as straight colours, so a later SetPixel() does not show in the locked
      // data.
      pixels_->read(area.X, area.Y + y, area.Width, row.data());
      std::memcpy(static_cast<BYTE*>(data->Scan0) + ptrdiff_t{y} * data->Stride, row.data(),
                  row.size() * sizeof(Pixel));
    }
    // Set last, so a lock that failed part way does not block the next attempt.
    locked_ = true;
    return Ok;
  }));
}

Status Bitmap::UnlockBits(BitmapData*) {
  // Ends the validity of the Scan0 that LockBits() gave out from its own buffer. Nothing is
  // written back to the image, and unlocking twice gives WrongState.
  lockedCopy_.reset();
  return record(std::exchange(locked_, false) ? Ok : WrongState);
}

}  // namespace Gdiplus

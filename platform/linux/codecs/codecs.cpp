/*
 * Picks a decoder from a file's first bytes, and uses stb for BMP and GIF input and for BMP and
 * JPEG output. decodeImage() has the claimed dimensions of a BMP or GIF checked against the file's
 * length before stb decodes the pixels. Both encoders here go through encodeWithStb(), which
 * collects the bytes stb emits in the caller's vector; when one returns false, that vector may
 * hold part of a file.
 */
#include "platform/linux/codecs/codecs.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <string_view>

#include "platform/linux/gdi/gdi.h"
#include "platform/linux/without_throwing.h"

namespace tervane::platform {
namespace {

/// Above what the format reaches on a picture of one colour.
constexpr int64_t kMaxGifPixelsPerByte = 4096;
constexpr int kJpegQuality = 75;
constexpr int kRgb = 3;
constexpr int kRgba = 4;

bool startsWith(EncodedImage file, std::string_view signature) {
  return file.size() >= signature.size() && std::memcmp(file.data(), signature.data(), signature.size()) == 0;
}

// Gives zeros when the value would run past the end, so a cut-off header shows a width of 0 and is
// refused by isCredibleSize(). Copying also avoids reading through an unaligned pointer.
template <class T>
T valueAt(EncodedImage file, size_t offset) {
  T value{};
  if (offset + sizeof value <= file.size()) std::memcpy(&value, file.data() + offset, sizeof value);
  return value;
}

/// stb_image trusts a BMP's header, and makes up the pixels that a short file lacks.
bool isWholeBmp(EncodedImage file) {
  constexpr size_t kPixelOffsetAt = 10;
  constexpr size_t kHeaderAt = 14;
  constexpr DWORD kOldHeaderSize = 12;
  auto header = valueAt<BITMAPINFOHEADER>(file, kHeaderAt);
  // The old header has 16-bit fields, so width is read at offset 18 and height at 20.
  if (valueAt<DWORD>(file, kHeaderAt) == kOldHeaderSize) {
    const auto field = [&](size_t index) {
      return valueAt<WORD>(file, kHeaderAt + sizeof(DWORD) + index * sizeof(WORD));
    };
    header = {kOldHeaderSize, field(0), field(1), field(2), field(3)};
  }
  // Height is negative for rows stored top down. Widening first keeps the lowest 32-bit value from
  // overflowing in abs.
  const int64_t height = std::abs(int64_t{header.biHeight});
  if (!isCredibleSize(header.biWidth, height, file.size(), 8)) return false;

  const int64_t pixelOffset = valueAt<DWORD>(file, kPixelOffsetAt);
  // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4 gives
  // 12 bytes.
  const int64_t rowSize = (int64_t{header.biWidth} * header.biBitCount + 31) / 32 * 4;
  return pixelOffset >= static_cast<int64_t>(kHeaderAt + header.biSize) &&
         pixelOffset + rowSize * height <= std::ssize(file);
}

bool isCredibleGif(EncodedImage file) {
  int width = 0, height = 0, channels = 0;
  return stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels) != 0 &&
         isCredibleSize(width, height, file.size(), kMaxGifPixelsPerByte);
}

std::shared_ptr<ImagePixels> decodeWithStb(EncodedImage file, Gdiplus::PixelFormat format) {
  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
      stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, kRgba),
      stbi_image_free);
  Surface surface;
  if (!decoded || !surface.allocate(width, height)) return nullptr;

  const stbi_uc* rgba = decoded.get();
  // Walks all rows as one run, which relies on the surface having no gaps between them.
  for (Pixel& pixel : std::span(surface.row(0), static_cast<size_t>(width) * height)) {
    pixel = Gdiplus::Color::MakeARGB(rgba[3], rgba[0], rgba[1], rgba[2]);
    rgba += kRgba;
  }
  return std::make_shared<ImagePixels>(std::move(surface), format);
}

/// `write(callback, its context, RGB bytes)` is one of stb's writers.
template <class Write>
bool encodeWithStb(const ImagePixels& image, Bytes& file, Write write) {
  const int64_t size = int64_t{kRgb} * image.width() * image.height();
  if (size > INT32_MAX / 2) return false;  // stb counts in int.
  Bytes rgb;
  rgb.reserve(size);
  std::vector<Pixel> row(image.width());
  for (int y = 0; y < image.height(); ++y) {
    image.read(0, y, image.width(), row.data());
    for (const Gdiplus::Color colour : row)
      rgb.insert(rgb.end(), {colour.GetR(), colour.GetG(), colour.GetB()});
  }

  struct Sink {
    Bytes& file;
    // The callback returns nothing, so a failed append is remembered here. Once false it stays
    // false, which keeps later chunks from being added after a gap.
    bool whole = true;
  } sink{file};
  const auto put = [](void* context, void* data, int count) {
    Sink& to = *static_cast<Sink*>(context);
    to.whole = to.whole && tryAppend(to.file, data, count);
  };
  return write(put, &sink, rgb.data()) != 0 && sink.whole;
}

}  // namespace

std::shared_ptr<ImagePixels> decodeImage(EncodedImage file) {
  if (startsWith(file, "\x89PNG")) return decodePng(file);
  // A BMP that fails its check matches no later signature and ends as null.
  if (startsWith(file, "BM") && isWholeBmp(file)) return decodeWithStb(file, PixelFormat24bppRGB);
  if (startsWith(file, "\xFF\xD8")) return decodeJpeg(file);
  if (startsWith(file, "GIF8") && isCredibleGif(file)) return decodeWithStb(file, PixelFormat32bppARGB);
  return nullptr;
}

bool encodeBmp(const ImagePixels& image, Bytes& file) {
  return encodeWithStb(image, file, [&](stbi_write_func* put, void* sink, const BYTE* rgb) {
    return stbi_write_bmp_to_func(put, sink, image.width(), image.height(), kRgb, rgb);
  });
}

bool encodeJpeg(const ImagePixels& image, Bytes& file) {
  return encodeWithStb(image, file, [&](stbi_write_func* put, void* sink, const BYTE* rgb) {
    return stbi_write_jpg_to_func(put, sink, image.width(), image.height(), kRgb, rgb, kJpegQuality);
  });
}

bool tryAppend(Bytes& file, const void* data, size_t size) {
  // If the vector cannot grow, its earlier contents stay and the result is the false given here.
  return withoutThrowing(false, [&] {
    const auto* bytes = static_cast<const BYTE*>(data);
    file.insert(file.end(), bytes, bytes + size);
    return true;
  });
}

}  // namespace tervane::platform

/*
 * Turns PNG files, BMP files and bare DIBs into RGBA texels, and works out how often a texture
 * repeats over a face. decodeTexture() tells the formats apart by their first bytes and passes
 * them to decodePng() or decodeDib(). Both check the picture first and, if a texture is wanted,
 * append its texels with the bottom row first, which is the order OpenGL expects. textureScales()
 * is independent of the decoding and needs only the size mode and lengths stored with the texture.
 */
#include "view/opengl/textures.h"

#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"
#include "platform/gdiplus.h"
#include "tervane/foundation/image_holder.h"
#include "view/scene/module.h"

namespace tervane::view {
namespace {

constexpr uint32_t kShortestSide = 4, kLongestSide = 1024;
constexpr size_t kTexelBytes = 4;
constexpr uint8_t kOpaque = 255;
constexpr double kNoLength = 0.001;

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBmpSignature[] = {'B', 'M'};
constexpr size_t kBmpFileHeaderSize = 14;

// A DIB is a header, a colour table and the rows from the bottom up. The header starts with its own size.
// The old one goes on with width, height, planes and bits per pixel in 16 bits each. Later ones have 32 bits
// for the first two, and the number of colours at a fixed place if they are that long.
constexpr uint32_t kOldHeaderSize = 12;
constexpr size_t kColorCountOffset = 32;
constexpr size_t kColorEntryBytes = 4;
constexpr uint16_t kBitsPerPixel = 24;
constexpr size_t kDibPixelBytes = 3;

bool startsWith(ByteView bytes, ByteView signature) {
  return bytes.size() >= signature.size() && std::ranges::equal(bytes.first(signature.size()), signature);
}

bool isTextureSide(uint32_t side) {
  // Sides are powers of two from 4 to 1024. A negative side from GDI+ turns into a huge unsigned
  // number and is refused as well.
  return side >= kShortestSide && side <= kLongestSide && std::has_single_bit(side);
}

void makeRoom(Texture& texture, uint32_t width, uint32_t height) {
  // The sides have passed isTextureSide() by now, so they fit into 16 bits. Room is only reserved:
  // texels are appended to what `rgba` already holds, so it has to come in empty.
  texture.width = static_cast<uint16_t>(width);
  texture.height = static_cast<uint16_t>(height);
  texture.rgba.reserve(size_t{width} * height * kTexelBytes);
}

void addTexel(Texture& texture, const uint8_t* blueGreenRed, uint8_t alpha) {
  // Both DIB rows and GDI+'s 32-bit ARGB pixels store blue first in memory, while the texture
  // wants red first.
  texture.rgba.insert(texture.rgba.end(), {blueGreenRed[2], blueGreenRed[1], blueGreenRed[0], alpha});
}

TextureCheck decodeDib(ByteView dib, Texture* out) {
  ByteReader header(dib);
  const uint32_t headerSize = header.read<uint32_t>();
  const auto readSide = [&] {
    return headerSize == kOldHeaderSize ? uint32_t{header.read<uint16_t>()} : header.read<uint32_t>();
  };
  const uint32_t width = readSide();
  const uint32_t height = readSide();
  header.read<uint16_t>();
  const uint16_t bits = header.read<uint16_t>();
  // An old header has been read up to 4 + 4 * 2 = 12 bytes by now and a later one up to 4 + 2 * 4
  // + 2 * 2 = 16. A stated size below that, or beyond the data, is refused.
  if (!header.ok() || headerSize < header.position() || headerSize > dib.size())
    return TextureCheck::kWrongSide;
  if (!isTextureSide(width) || !isTextureSide(height)) return TextureCheck::kWrongSide;
  if (bits != kBitsPerPixel) return TextureCheck::kWrongDepth;

  // The count takes bytes 32 to 35, so the header must be at least 36 bytes long. Shorter ones are
  // taken to have no colour table.
  const bool countsColors = headerSize >= kColorCountOffset + sizeof(uint32_t);
  const uint64_t colors = countsColors ? loadUnaligned<uint32_t>(&dib[kColorCountOffset]) : 0;
  // A 40-byte header with 256 colours puts the rows at 40 + 256 * 4 = 1064. In 64 bits even the
  // largest count cannot overflow.
  const uint64_t start = headerSize + colors * kColorEntryBytes;
  // This has to come before the subtraction below, which is unsigned and would wrap around.
  if (start > dib.size()) return TextureCheck::kWrongSide;
  // Rows of these widths need no padding.
  if (dib.size() - start != size_t{width} * height * kDibPixelBytes) return TextureCheck::kWrongSize;

  if (out == nullptr) return TextureCheck::kUsable;
  makeRoom(*out, width, height);
  // A DIB's rows already run from the bottom up, so they are copied in the order they are stored.
  for (size_t at = start; at < dib.size(); at += kDibPixelBytes) addTexel(*out, &dib[at], kOpaque);
  return TextureCheck::kUsable;
}

TextureCheck decodePng(ByteView file, Texture* out) {
  startGdiplus();
  // The watch is set up before loading, so that a failure caused by lack of memory can be told
  // from a damaged file.
  const ShortageWatch memory;
  CImageHolder image;
  if (!image.loadFromMemory(file.data(), static_cast<int>(file.size()))) {
    // A mere check has no code for exhausted memory, and fails either way.
    if (out != nullptr && memory.ranOut()) throw std::bad_alloc();
    return TextureCheck::kDamagedPng;
  }
  const int width = image.width(), height = image.height();
  if (!isTextureSide(width) || !isTextureSide(height)) return TextureCheck::kWrongSide;
  if (out == nullptr) return TextureCheck::kUsable;

  makeRoom(*out, width, height);
  const Gdiplus::Rect whole(0, 0, width, height);
  Gdiplus::BitmapData pixels{};
  const Gdiplus::Status locked =
      image.bitmap->LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &pixels);
  if (locked == Gdiplus::OutOfMemory) throw std::bad_alloc();
  if (locked != Gdiplus::Ok) return TextureCheck::kDamagedPng;
  // GDI+ numbers the rows from the top, so they are read backwards to match decodeDib().
  for (ptrdiff_t y = height - 1; y >= 0; --y) {
    // The address comes from the stride, which may differ from the width in bytes and may be
    // negative.
    const uint8_t* pixel = static_cast<const uint8_t*>(pixels.Scan0) + y * pixels.Stride;
    for (int x = 0; x < width; ++x, pixel += kTexelBytes) addTexel(*out, pixel, pixel[3]);
  }
  image.bitmap->UnlockBits(&pixels);
  return TextureCheck::kUsable;
}

/// The flags that count along one axis.
struct AxisFlags {
  uint16_t repeated, wholeRepeats, stretched;
};

double scaleAlong(uint16_t mode, AxisFlags flags, double repeatLength, double faceLength) {
  // Stretching wins over the other flags and fits the texture once over the face, so a face of 10
  // gets 0.1 repeats per unit. A repeat length near zero is handled the same way, which keeps it
  // out of the divisions below.
  if (hasFlag(mode, flags.stretched) || repeatLength < kNoLength)
    return faceLength < kNoLength ? 1 : 1 / faceLength;
  if (hasFlag(mode, flags.repeated)) return 1 / repeatLength;
  if (!hasFlag(mode, flags.wholeRepeats)) return 1;
  if (faceLength <= kNoLength) return 1 / repeatLength;
  // The number of repeats is rounded up to a whole one: a face of 10 and a repeat length of 3 give
  // ceil(3.33) = 4 repeats, or 0.4 per unit.
  return std::max(std::ceil(faceLength / repeatLength), 1.0) / faceLength;
}

}  // namespace

TextureCheck decodeTexture(ByteView file, Texture* out) {
  if (startsWith(file, kPngSignature)) return decodePng(file, out);
  // Only a BMP file has the 14-byte file header in front of its DIB. The minimum keeps the offset
  // within a file that is shorter than that.
  const size_t skipped = startsWith(file, kBmpSignature) ? std::min(kBmpFileHeaderSize, file.size()) : 0;
  return decodeDib(file.subspan(skipped), out);
}

TextureScales textureScales(const Texture& texture, double width, double height) {
  constexpr AxisFlags kAlongU{ZD_TEXTURE_REPEAT_U, ZD_TEXTURE_WHOLE_REPEATS_U, ZD_TEXTURE_STRETCH_U};
  constexpr AxisFlags kAlongV{ZD_TEXTURE_REPEAT_V, ZD_TEXTURE_WHOLE_REPEATS_V, ZD_TEXTURE_STRETCH_V};
  const double u = scaleAlong(texture.sizeMode, kAlongU, texture.sx, width);
  // The scale of u then serves both directions, and neither `sy` nor the height matters.
  if (hasFlag(texture.sizeMode, ZD_TEXTURE_V_LIKE_U)) return {u, u};
  return {u, scaleAlong(texture.sizeMode, kAlongV, texture.sy, height)};
}

}  // namespace tervane::view

#pragma once

#include <memory>

#include "platform/linux/com/com.h"
#include "platform/linux/gdiplus/api/basics.h"

// Macros, as on Windows, where they therefore take no namespace.
#define PixelFormatUndefined 0
#define PixelFormat8bppIndexed 0x00030803
#define PixelFormat16bppRGB555 0x00021005
#define PixelFormat16bppRGB565 0x00021006
#define PixelFormat24bppRGB 0x00021808
#define PixelFormat32bppRGB 0x00022009
#define PixelFormat32bppARGB 0x0026200A
#define PixelFormat32bppPARGB 0x000E200B

namespace tervane::platform {
class ImagePixels;
}

namespace Gdiplus {

using PixelFormat = INT;

enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeUserInputBuf = 4 };

struct BitmapData {
  UINT Width, Height;
  INT Stride;
  INT PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

struct ImageCodecInfo {
  CLSID Clsid;
  const WCHAR* MimeType;
};

/// The encoders are those of BMP, JPEG and PNG.
TERVANE_API Status GetImageEncodersSize(UINT* count, UINT* size);
TERVANE_API Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);

class TERVANE_API Image : public GdiplusBase {
 public:
  virtual ~Image();

  UINT GetWidth();
  UINT GetHeight();
  PixelFormat GetPixelFormat();

  Status Save(IStream* stream, const CLSID* encoder, std::nullptr_t parameters = nullptr);
  Status Save(const WCHAR* path, const CLSID* encoder, std::nullptr_t parameters = nullptr);

 protected:
  Image() = default;

  /// Null if the construction failed.
  std::shared_ptr<tervane::platform::ImagePixels> pixels_;

  friend class Graphics;
};

class TERVANE_API Bitmap : public Image {
 public:
  /// Transparent, or black in a format without alpha. Every format is kept in 32 bits; none is indexed.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  /// Shares the caller's pixels, which must have 32 bits each, unless `topRow` is null.
  Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* topRow);
  /// Decodes PNG, BMP, JPEG or GIF, without colour management.
  explicit Bitmap(IStream* stream, BOOL manageColours = FALSE);
  static Bitmap* FromStream(IStream* stream, BOOL manageColours = FALSE) {
    return new Bitmap(stream, manageColours);
  }

  Status GetPixel(INT x, INT y, Color* colour);
  Status SetPixel(INT x, INT y, const Color& colour);

  /// Only for reading, and only as PixelFormat32bppARGB.
  Status LockBits(const Rect* area, UINT mode, PixelFormat format, BitmapData* data);
  Status UnlockBits(BitmapData* data);

 private:
  bool locked_ = false;
  std::unique_ptr<ARGB[]> lockedCopy_;
};

}  // namespace Gdiplus

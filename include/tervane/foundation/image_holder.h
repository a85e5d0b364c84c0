#pragma once

// Decoding and encoding images. GDI+ must have been started, as zdraw_init() does.

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/system_handles.h"
#include "tervane/foundation/wide_char.h"

class CByteBuffer;

/// A decoded image, with the stream of encoded bytes that GDI+ may go on reading.
class TERVANE_API CImageHolder {
 public:
  CImageHolder() = default;
  ~CImageHolder() { release(); }
  CImageHolder(const CImageHolder&) = delete;
  CImageHolder& operator=(const CImageHolder&) = delete;

  /// Replaces the image by the one in a PNG, BMP, JPEG or GIF file's bytes, which are copied. False, with
  /// the holder empty, for fewer than 10 bytes and for bytes that are no image.
  bool loadFromMemory(const void* bytes, int size);
  void release();

  /// In pixels; 0 when empty.
  int width() const;
  int height() const;

  /// Both are owned, and null when empty.
  Gdiplus::Bitmap* bitmap = nullptr;
  IStream* stream = nullptr;
};

static_assert(sizeof(CImageHolder) == 16);

extern "C" {

/// Gives the class id of the encoder whose MIME type is exactly `mimeType`, such as "image/png". Returns
/// its index in GDI+'s list, or -1.
TERVANE_API int getEncoderClsid(const WideChar* mimeType, _GUID* clsid);

/// Replaces the content of `out` by the encoded image. Returns 0, or -1 with `out` empty. A failure of GDI+
/// stays in the image's last status.
TERVANE_API int encodeImageToBuffer(Gdiplus::Image* image, const WideChar* mimeType, CByteBuffer& out);

/// Returns 0 or -1. A failure of GDI+ stays in the image's last status.
TERVANE_API int saveImageToFile(Gdiplus::Image* image, const WideChar* mimeType, const WideChar* path);

/// Replaces the content of `out` by the whole stream. Returns 0, or -1 with `out` empty, also for an empty
/// stream.
TERVANE_API int readStreamToBuffer(IStream* stream, CByteBuffer& out);
}

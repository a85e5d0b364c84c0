#include <csetjmp>
#include <cstdio>

// Needs FILE and size_t declared.
#include <jpeglib.h>

#include "platform/linux/codecs/codecs.h"

// stb_image also reads JPEG, but aborts the process on some damaged files.

namespace tervane::platform {
namespace {

/// Above what the format reaches on a picture of one colour.
constexpr int64_t kMaxPixelsPerByte = 1024;
/// Each scan of a progressive file takes a pass over the image, and a few bytes. Real files have about ten.
constexpr int kMaxScans = 100;

class JpegReader {
 public:
  ~JpegReader() { jpeg_destroy_decompress(&jpeg_); }

  /// Errors come back by longjmp, so this holds nothing that needs destroying.
  bool read(EncodedImage file, Surface& surface) {
    jpeg_.err = jpeg_std_error(&errors_);
    jpeg_.client_data = this;
    errors_.error_exit = fail;
    errors_.output_message = [](j_common_ptr) {};
    progress_.progress_monitor = limitScans;
    if (setjmp(onError_) != 0) return false;

    jpeg_create_decompress(&jpeg_);
    jpeg_.progress = &progress_;
    jpeg_mem_src(&jpeg_, file.data(), file.size());
    jpeg_read_header(&jpeg_, TRUE);
    if (!isCredibleSize(jpeg_.image_width, jpeg_.image_height, file.size(), kMaxPixelsPerByte)) return false;
    if (!surface.allocate(static_cast<int>(jpeg_.image_width), static_cast<int>(jpeg_.image_height)))
      return false;

    jpeg_.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&jpeg_);
    for (int y = 0; y < surface.height(); ++y) {
      auto* row = reinterpret_cast<JSAMPROW>(surface.row(y));
      if (jpeg_read_scanlines(&jpeg_, &row, 1) != 1) return false;
    }
    return true;
  }

 private:
  static JpegReader& readerOf(j_common_ptr jpeg) { return *static_cast<JpegReader*>(jpeg->client_data); }
  [[noreturn]] static void fail(j_common_ptr jpeg) { std::longjmp(readerOf(jpeg).onError_, 1); }

  static void limitScans(j_common_ptr jpeg) {
    if (readerOf(jpeg).jpeg_.input_scan_number > kMaxScans) fail(jpeg);
  }

  jpeg_decompress_struct jpeg_{};
  jpeg_error_mgr errors_{};
  jpeg_progress_mgr progress_{};
  std::jmp_buf onError_;
};

}  // namespace

std::shared_ptr<ImagePixels> decodeJpeg(EncodedImage file) {
  Surface surface;
  if (!JpegReader().read(file, surface)) return nullptr;
  return std::make_shared<ImagePixels>(std::move(surface), PixelFormat24bppRGB);
}

}  // namespace tervane::platform

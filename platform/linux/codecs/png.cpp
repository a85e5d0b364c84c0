/*
 * Decodes PNG files into a Surface and encodes images through libpng. PngReader::read() pulls
 * bytes from the span with take(), and PngWriter::write() pushes them to the caller's vector with
 * put(). A libpng error goes through failSilently() back to the setjmp in whichever of the two is
 * running, which then returns false. Surface, row buffer and output belong to the callers, and the
 * class destructors release libpng's structures.
 */
#include <png.h>
#include <zlib.h>

#include <csetjmp>

#include "platform/linux/codecs/codecs.h"

// libpng reports errors by longjmp. So the functions that call setjmp hold nothing that needs destroying.

namespace tervane::platform {
namespace {

/// The best that deflate can do.
constexpr int64_t kMaxCompression = 1032;

[[noreturn]] void failSilently(png_structp png, const char*) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, const char*) {}

class PngReader {
 public:
  explicit PngReader(EncodedImage file) : rest_(file), fileSize_(file.size()) {}
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  bool read(Surface& surface, bool& hasAlpha) {
    // info_ is also null when png_ could not be created, so this covers both and has to precede
    // png_jmpbuf().
    if (info_ == nullptr) return false;
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    png_set_read_fn(png_, &rest_, take);
    // Skips all chunks that hold no pixels, compressed texts and profiles among them.
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png_, info_);

    const int64_t width = png_get_image_width(png_, info_);
    const int64_t height = png_get_image_height(png_, info_);
    const int bitsPerPixel = png_get_bit_depth(png_, info_) * png_get_channels(png_, info_);
    // One byte inflates to at most 1032, so at 1 bit per pixel it can yield 8256 pixels, and at 32
    // bits 258.
    if (!isCredibleSize(width, height, fileSize_, kMaxCompression * 8 / bitsPerPixel)) return false;
    if (!surface.allocate(static_cast<int>(width), static_cast<int>(height))) return false;
    // Asked before askForPixels(), because the alpha added there would then show up in the colour
    // type of every image.
    hasAlpha = (png_get_color_type(png_, info_) & PNG_COLOR_MASK_ALPHA) != 0 ||
               png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;

    // An interlaced file takes several passes over the same rows, each adding pixels to what the
    // earlier ones left there.
    for (int passes = askForPixels(); passes > 0; --passes)
      for (int y = 0; y < surface.height(); ++y)
        png_read_row(png_, reinterpret_cast<png_bytep>(surface.row(y)), nullptr);
    return true;
  }

 private:
  static void take(png_structp png, png_bytep out, size_t size) {
    EncodedImage& rest = *static_cast<EncodedImage*>(png_get_io_ptr(png));
    // png_error() does not return, so the copy runs only when enough bytes remain.
    if (size > rest.size()) png_error(png, "cut short");
    std::copy_n(rest.data(), size, out);
    rest = rest.subspan(size);
  }

  /// Has every kind of PNG delivered as rows of Pixel. Returns the number of passes.
  int askForPixels() {
    // Together these give 8-bit blue, green, red and alpha, with 0xFF where the file has no alpha.
    // They have to be requested before png_read_update_info().
    png_set_expand(png_);
    png_set_strip_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png_);
    const int passes = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    return passes;
  }

  EncodedImage rest_;
  size_t fileSize_;
  // Members are initialised in the order of declaration, so png_ has to stay above info_.
  png_structp png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failSilently, ignoreWarning);
  png_infop info_ = png_create_info_struct(png_);
};

class PngWriter {
 public:
  ~PngWriter() { png_destroy_write_struct(&png_, &info_); }

  bool write(const ImagePixels& image, Pixel* row, Bytes& file) {
    if (info_ == nullptr) return false;
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    png_set_write_fn(png_, &file, put, [](png_structp) {});
    // Drawings are mostly runs of one colour. Seeking no other repetitions, and trying no other filters,
    // is several times faster.
    png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_strategy(png_, Z_RLE);
    png_set_IHDR(png_, info_, image.width(), image.height(), 8,
                 image.hasAlpha() ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png_, info_);

    png_set_bgr(png_);
    // The header announces three channels, but a row still holds four-byte pixels; the filler
    // setting drops the fourth byte.
    if (!image.hasAlpha()) png_set_filler(png_, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.height(); ++y) {
      image.read(0, y, image.width(), row);
      png_write_row(png_, reinterpret_cast<png_bytep>(row));
    }
    png_write_end(png_, nullptr);
    return true;
  }

 private:
  static void put(png_structp png, png_bytep data, size_t size) {
    // The exception stops in tryAppend(), and png_error() then jumps back to write().
    if (!tryAppend(*static_cast<Bytes*>(png_get_io_ptr(png)), data, size)) png_error(png, "out of memory");
  }

  png_structp png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failSilently, ignoreWarning);
  png_infop info_ = png_create_info_struct(png_);
};

}  // namespace

std::shared_ptr<ImagePixels> decodePng(EncodedImage file) {
  Surface surface;
  bool hasAlpha = false;
  if (!PngReader(file).read(surface, hasAlpha)) return nullptr;
  return std::make_shared<ImagePixels>(std::move(surface),
                                       hasAlpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
}

bool encodePng(const ImagePixels& image, Bytes& file) {
  std::vector<Pixel> row(image.width());
  return PngWriter().write(image, row.data(), file);
}

}  // namespace tervane::platform

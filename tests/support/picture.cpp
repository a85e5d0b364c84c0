/*
 * Holds the pixels of a test picture, writes them as PNG or BMP, reads them back from PNG, and
 * compares them within a tolerance. Whole pixels are copied to and from stb, which relies on
 * Colour being four bytes in the order red, green, blue, alpha. A PNG that cannot be decoded gives
 * an empty picture, while an index outside the bounds throws.
 */
#include "tests/support/picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace tervane::test {
namespace {

void appendTo(void* file, void* data, int size) {
  static_cast<std::string*>(file)->append(static_cast<char*>(data), size);
}

bool within(int tolerance, std::initializer_list<int> differences) {
  return std::all_of(differences.begin(), differences.end(),
                     [&](int difference) { return std::abs(difference) <= tolerance; });
}

}  // namespace

bool Colour::isNear(Colour other, int tolerance) const {
  return within(tolerance, {red - other.red, green - other.green, blue - other.blue, alpha - other.alpha});
}

bool PixelBox::isNear(const PixelBox& other, int tolerance) const {
  // A negative left side marks an empty box, which is near only to another empty one: left sides
  // of -1 and 0 do not match even with a tolerance of 1.
  return (left < 0) == (other.left < 0) &&
         within(tolerance, {left - other.left, top - other.top, right - other.right, bottom - other.bottom});
}

std::ostream& operator<<(std::ostream& out, Colour colour) {
  return out << "rgba(" << +colour.red << ", " << +colour.green << ", " << +colour.blue << ", "
             << +colour.alpha << ")";
}

std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
  return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

Picture::Picture(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

Picture Picture::fromPng(std::string_view file) {
  return fromPng(file.data(), static_cast<int>(file.size()));
}

Picture Picture::fromPng(const void* file, int size) {
  int width = 0, height = 0, channels = 0;
  // sizeof(Colour) asks for four channels, so the pixels of a file without alpha come out opaque.
  stbi_uc* decoded = stbi_load_from_memory(static_cast<const stbi_uc*>(file), size, &width, &height,
                                           &channels, sizeof(Colour));
  if (decoded == nullptr) return {};
  Picture picture(width, height);
  std::memcpy(picture.pixels_.data(), decoded, picture.pixels_.size() * sizeof(Colour));
  stbi_image_free(decoded);
  return picture;
}

std::string Picture::toPng() const {
  std::string file;
  stbi_write_png_to_func(appendTo, &file, width_, height_, sizeof(Colour), pixels_.data(), 0);
  return file;
}

std::string Picture::toBmp() const {
  std::vector<uint8_t> rgb;
  for (const Colour pixel : pixels_) rgb.insert(rgb.end(), {pixel.red, pixel.green, pixel.blue});
  std::string file;
  stbi_write_bmp_to_func(appendTo, &file, width_, height_, 3, rgb.data());
  return file;
}

void Picture::show(const std::string& name) const {
  // Pictures are written only while this variable is set. The inner sum comes first because it
  // makes a std::string; two char pointers could not be added.
  if (const char* folder = std::getenv("TERVANE_PICTURES"))
    std::ofstream(folder + ("/" + name) + ".png", std::ios::binary) << toPng();
}

int Picture::count(Colour colour, int tolerance) const {
  return static_cast<int>(std::count_if(pixels_.begin(), pixels_.end(),
                                        [&](Colour pixel) { return pixel.isNear(colour, tolerance); }));
}

int Picture::differenceFrom(const Picture& other, int tolerance) const {
  // Pictures of 2 by 3 and 3 by 2 differ in 6 pixels by this rule, although both hold equally
  // many.
  if (width_ != other.width_ || height_ != other.height_)
    return static_cast<int>(std::max(pixels_.size(), other.pixels_.size()));
  int differing = 0;
  for (size_t i = 0; i < pixels_.size(); ++i)
    differing += pixels_[i].isNear(other.pixels_[i], tolerance) ? 0 : 1;
  return differing;
}

size_t Picture::indexOf(int x, int y) const {
  // x needs its own test: at a width of 10, (10, 0) would land on index 10, which is the pixel (0,
  // 1).
  if (x < 0 || x >= width_ || y < 0 || y >= height_)
    throw std::out_of_range("no pixel at " + std::to_string(x) + ", " + std::to_string(y));
  return static_cast<size_t>(y) * width_ + x;
}

PixelBox Picture::boxWhere(bool matching, Colour colour, int tolerance) const {
  PixelBox box;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (at(x, y).isNear(colour, tolerance) != matching) continue;
      // Rows are scanned downwards, so the first match fixes the top and the latest one gives the
      // bottom; only the sides need min and max. Matches at (5, 2) and (3, 4) give (3, 2)-(5, 4),
      // both corners included.
      box = box.left < 0 ? PixelBox{x, y, x, y}
                         : PixelBox{std::min(box.left, x), box.top, std::max(box.right, x), y};
    }
  }
  return box;
}

}  // namespace tervane::test

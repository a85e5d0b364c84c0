#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tervane::test {

struct Colour {
  uint8_t red = 0, green = 0, blue = 0, alpha = 255;

  bool operator==(const Colour&) const = default;
  /// Whether no channel differs by more than `tolerance`.
  bool isNear(Colour other, int tolerance) const;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kGreen{0, 255, 0};
inline constexpr Colour kBlue{0, 0, 255};

/// The first and last columns and rows of some pixels; all -1 if there are none.
struct PixelBox {
  int left = -1, top = -1, right = -1, bottom = -1;

  bool operator==(const PixelBox&) const = default;
  bool isNear(const PixelBox& other, int tolerance) const;
};

std::ostream& operator<<(std::ostream& out, Colour colour);
std::ostream& operator<<(std::ostream& out, const PixelBox& box);

/// Pixels to look at, with (0, 0) at the top left. Its PNG codec shares nothing with the library's.
class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Colour fill = kWhite);

  /// Empty unless the bytes are a PNG file.
  static Picture fromPng(std::string_view file);
  static Picture fromPng(const void* file, int size);
  std::string toPng() const;
  /// 24 bits per pixel, bottom row first.
  std::string toBmp() const;
  /// Writes `name`.png into the folder that TERVANE_PICTURES names, if it is set, for a person to look at.
  void show(const std::string& name) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  /// Both throw outside the picture.
  Colour at(int x, int y) const { return pixels_[indexOf(x, y)]; }
  void set(int x, int y, Colour colour) { pixels_[indexOf(x, y)] = colour; }

  int count(Colour colour, int tolerance = 0) const;
  PixelBox boxOf(Colour colour, int tolerance = 0) const { return boxWhere(true, colour, tolerance); }
  PixelBox boxOfAllBut(Colour background, int tolerance = 0) const {
    return boxWhere(false, background, tolerance);
  }
  /// How many pixels differ; all of the larger picture if the sizes do.
  int differenceFrom(const Picture& other, int tolerance = 0) const;

 private:
  size_t indexOf(int x, int y) const;
  PixelBox boxWhere(bool matching, Colour colour, int tolerance) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Colour> pixels_;
};

}  // namespace tervane::test

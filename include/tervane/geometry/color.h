#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"

/// Red, green and blue from 0 to 255. The default is black.
class TERVANE_API CGmColor {
 public:
  CGmColor() = default;
  CGmColor(uint8_t red, uint8_t green, uint8_t blue) : red_(red), green_(green), blue_(blue) {}

  void set(uint8_t red, uint8_t green, uint8_t blue);
  void get(uint8_t& red, uint8_t& green, uint8_t& blue) const;
  void get(short& red, short& green, short& blue) const;

  uint8_t red() const;
  uint8_t green() const;
  uint8_t blue() const;

 private:
  uint8_t red_ = 0, green_ = 0, blue_ = 0;
};
static_assert(sizeof(CGmColor) == 3);

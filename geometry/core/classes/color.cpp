/*
 * Stores a color as three 8-bit channels and hands them out one by one or together, as bytes or
 * widened to shorts from 0 to 255.
 */
#include "tervane/geometry/color.h"

void CGmColor::set(uint8_t red, uint8_t green, uint8_t blue) { *this = CGmColor(red, green, blue); }

void CGmColor::get(uint8_t& red, uint8_t& green, uint8_t& blue) const {
  red = red_;
  green = green_;
  blue = blue_;
}

void CGmColor::get(short& red, short& green, short& blue) const {
  red = red_;
  green = green_;
  blue = blue_;
}

uint8_t CGmColor::red() const { return red_; }
uint8_t CGmColor::green() const { return green_; }
uint8_t CGmColor::blue() const { return blue_; }

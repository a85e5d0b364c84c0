#pragma once

// Pens, fonts and bitmaps, which a model's nodes name by number. Negative sizes are pixels, positive ones
// drawing units.

#include "tervane/view/types.h"

/// Besides these there are the pens 1 to 90, for the line types of those numbers, and the fonts 1 to 100.
enum zd_special_tool : int {
  ZD_PEN_DIMENSION = 1001,
  ZD_PEN_HIDDEN = 1002,
  ZD_PEN_SELECTED = 1003,
  ZD_PEN_CENTER = 1004,
  ZD_FONT_DIMENSION = 1001,
};

extern "C" {

/// Return the pen's number, or -1 if there is no such pen. Number 0 takes the first unused one, and gives 0
/// if there is none. Styles 0 to 4 are GDI's; -1 to -8 add arrows or dots of the size `extra`, and -11 to
/// -18 do so on a dotted line. The `extra` of the dimension pen, unless 0, is the dimensions' arrow length.
TERVANE_API int zd_create_pen(zd_handle_type* handle, int number, int style, int width, int r, int g, int b);
TERVANE_API int zd_create_pen_ex(zd_handle_type* handle, int number, int style, float width, float extra,
                                 uint8_t r, uint8_t g, uint8_t b);
/// -1 and zeros if there is no such pen.
TERVANE_API int zd_pen_getcolor(zd_handle_type* handle, int number, uint32_t* r, uint32_t* g, uint32_t* b);

/// Numbered like pens. Height 0 switches the dimension font off, and is -1 for any other. The whole-number
/// form keeps 16 bits of its height.
TERVANE_API int zd_create_font(zd_handle_type* handle, int number, int height, uint8_t r, uint8_t g,
                               uint8_t b);
TERVANE_API int zd_create_fontf(zd_handle_type* handle, int number, float height, uint8_t r, uint8_t g,
                                uint8_t b);

/// Keeps a copy of an image file's bytes, of type 0 or 1, and returns its id; an `id` of 0 takes the next,
/// and a negative one is refused.
TERVANE_API int zd_add_bmp(zd_handle_type* handle, int id, int type, const uint8_t* data, int size);
TERVANE_API int zd_release_bitmaps(zd_handle_type* handle);

/// Shows the axes at the origin unless `mode` is 0. -1 for a size below 2 pixels.
TERVANE_API int zd_init_origo(zd_handle_type* handle, uint16_t mode, int16_t size, uint8_t r, uint8_t g,
                              uint8_t b);
}

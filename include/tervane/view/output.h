#pragma once

// Drawing a view into something else than its window. The pictures are brought up to date first. Lines are
// drawn over what is there; a rendered picture covers the whole device. The result is -1 if nothing could be
// drawn, for example without OpenGL.

#include "tervane/view/types.h"

extern "C" {

/// A rendered picture stands upright on a window and on a bottom-up bitmap.
TERVANE_API int zd_draw_to_hdc(zd_handle_type* handle, HDC dc);
/// Antialiased. If GDI+ cannot draw on `dc`, it draws without and returns -1. A rendered picture is drawn as
/// by zd_draw_to_hdc().
TERVANE_API int zd_draw_to_hdc_plus(zd_handle_type* handle, HDC dc);
/// The rendered picture of a surface stands upright on a GDI+ bitmap, that of a control on a window.
TERVANE_API int zd_draw_to_gdiplus(zd_handle_type* handle, Gdiplus::Graphics* graphics);

/// Write the picture of a window-less surface. -3 for a window; -1 for a surface below 10 pixels either way,
/// or if drawing or saving fails. An old file stays until the new image is ready. `pixelFormat` is GDI+'s.
TERVANE_API int zd_draw_to_image_gdiplus(zd_handle_type* handle, const WideChar* file,
                                         const WideChar* mimeType, int pixelFormat);
TERVANE_API int zd_draw_to_png(zd_handle_type* handle, const WideChar* file);

/// Draws an image file's bytes. Fit mode 0 stretches them, 1 keeps the width and the proportions, 2 fits and
/// centres them, and 3 does so without enlarging. -1 if they are no image, -3 if GDI+ cannot draw on `dc`.
TERVANE_API int zd_bitmap_draw_plus(HDC dc, const uint8_t* data, int size, int x, int y, int width,
                                    int height, int fitMode);
/// -1 and zeros if the bytes are no image.
TERVANE_API int zd_bitmap_get_size_pix(const uint8_t* data, int size, uint32_t* width, uint32_t* height);
}

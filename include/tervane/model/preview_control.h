#pragma once

// A small control of the window class "ZM_PREVIEW_WND" that shows the visible edges of a model in a dialog.
// Its functions take the dialog and the control's id, and do nothing if that is no such control. Pictures are
// copied. Colours are COLORREF values.

#include "tervane/model/model_functions.h"

struct HPEN__;
struct tagRECT;

extern "C" {

/// Both give 0 on failure.
TERVANE_API int zm_prwcontrol_register_class(HINSTANCE instance);
TERVANE_API int zm_prwcontrol_unregister_class(HINSTANCE instance);

/// The pen of a line type from 1 to 20, as CreatePen() takes it. Other line types are drawn in black.
TERVANE_API void zm_prwcontrol_init_pen(HWND dialog, int id, int number, int style, int width,
                                        uint32_t color);
/// Red at first.
TERVANE_API void zm_prwcontrol_init_dimtextcolor(HWND dialog, int id, uint32_t color);

TERVANE_API void zm_prwcontrol_reset_pic(HWND dialog, int id);
/// An edge picture with x to the right and y up.
TERVANE_API void zm_prwcontrol_set_edgepic(HWND dialog, int id, const gm_model* picture);
/// A geometry model, seen along `direction`.
TERVANE_API void zm_prwcontrol_set_gmmodel(HWND dialog, int id, const gm_model* model,
                                           const double direction[3]);
/// A product model from its default viewpoint: as it stands, or updated with its default parameter values.
/// 0, or -1 with the control left blank.
TERVANE_API int zm_prwcontrol_set_zmodel(HWND dialog, int id, zmodel_datatype* model, int16_t setDefaults);

/// Fits an edge picture into a rectangle, without its hidden lines, and leaves the device context as it was.
/// Line type n is drawn with `pens[n - 1]`, or in black if there is none. Dimensions are drawn in `color`,
/// unless their `textHeight` is 0.
TERVANE_API void zm_draw_edgepic_dc(HDC dc, const tagRECT* rectangle, const gm_model* picture, uint32_t color,
                                    float textHeight, HPEN__* const* pens, int penCount);
}

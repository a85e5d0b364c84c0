#pragma once

// Points and polylines entered with the mouse. The functions only start the input; the callback tells how it
// ends. A `prompt` may be null; "|" divides its two lines, and %X, %Y, %Z, %2X, %2Y, %L, %D and %AH show
// measures from the base point.

#include "tervane/view/types.h"

enum zd_edit_mode : int {
  ZD_EDIT_NONE = 0,
  ZD_EDIT_MOVE = 1,
  ZD_EDIT_ROTATE = 2,
  ZD_EDIT_COPY = 3,
  ZD_EDIT_POLYLINE = 4,
  ZD_EDIT_POINT = 5,
  ZD_EDIT_ZMOVE = 6,
  ZD_EDIT_RECTANGLE_SELECTION = 11,
  ZD_EDIT_ZOOM_WINDOW = 12,
  ZD_EDIT_ZOOM_AT_CURSOR = 13,
  ZD_EDIT_ZOOM_DRAG = 14,
  ZD_EDIT_PAN = 15,
  ZD_EDIT_VIEW_ROTATION = 16,
};

extern "C" {

/// Flag 1 shows a cross at the cursor.
TERVANE_API int zd_point_ask(zd_handle_type* handle, uint16_t flags, const char* prompt);
/// Continues a line of at least one point.
TERVANE_API int zd_point_ask_line(zd_handle_type* handle, const gm_point* points, int n, const char* prompt);
TERVANE_API int zd_point_ask_radius(zd_handle_type* handle, const double base[3], const double normal[3],
                                    const char* prompt);
TERVANE_API int zd_point_ask_polygon(zd_handle_type* handle, uint16_t corners, const double base[3],
                                     const double normal[3], const char* prompt);
/// Rectangles from a corner or from the middle, along the world's axes unless both others are given.
TERVANE_API int zd_point_ask_rect(zd_handle_type* handle, const double base[3], const double xAxis[3],
                                  const double yAxis[3], const char* prompt);
TERVANE_API int zd_point_ask_centered_rect(zd_handle_type* handle, const double base[3],
                                           const double xAxis[3], const double yAxis[3], const char* prompt);
/// Along the edges of the screen.
TERVANE_API int zd_point_ask_winrect(zd_handle_type* handle, const double base[3], const char* prompt);
/// A point on the arc to `end`: from `start`, or from the last of at least two points.
TERVANE_API int zd_point_ask_arc(zd_handle_type* handle, const double start[3], const double end[3],
                                 const char* prompt);
TERVANE_API int zd_point_ask_arc_ex(zd_handle_type* handle, const gm_point* points, int n,
                                    const double end[3], const char* prompt);
/// The inner ones of at least three points follow the cursor.
TERVANE_API int zd_point_ask_stretch(zd_handle_type* handle, const gm_point* points, int n,
                                     const double base[3], const char* prompt);
/// The model's picture hangs on the cursor.
TERVANE_API int zd_point_ask_pic(zd_handle_type* handle, const gm_model* model, const char* prompt);
/// Marks at least one point with discs of `markRadius` pixels.
TERVANE_API int zd_point_ask_balls(zd_handle_type* handle, const gm_point* points, int n, uint16_t markRadius,
                                   const char* prompt);
TERVANE_API int zd_point_get_last(zd_handle_type* handle, double out[3]);

/// A positive width shows the polyline as a band; non-zero `polyFlags` ask for a closed polygon.
TERVANE_API int zd_poly_draw(zd_handle_type* handle, uint16_t maxPoints, double bandWidth,
                             uint16_t polyFlags);
/// Returns the number of points copied.
TERVANE_API int zd_poly_get_last(zd_handle_type* handle, gm_point* out, int max);

/// The cursor on the work plane, snapped to the grid.
TERVANE_API int zd_curpos_get(zd_handle_type* handle, double* x, double* y);
TERVANE_API int zd_curpos_get_3d(zd_handle_type* handle, double out[3]);
/// The same as texts in the user's units, cut to buffers of `size` bytes.
TERVANE_API int zd_curpos_get_ucs(zd_handle_type* handle, char* xText, char* yText, int size);
/// -1 and 0 unless a z-move runs.
TERVANE_API int zd_curpos_get_zmove_dz(zd_handle_type* handle, double* dz);

/// Acts like Esc. -1 while a menu or a right-button callback runs.
TERVANE_API int zd_cancel(zd_handle_type* handle);
/// A `zd_edit_mode`; what changes the view comes before the mouse mode that it interrupts.
TERVANE_API int zd_editmode_get(zd_handle_type* handle);
/// Turns the objects being dragged about the vertical, by the angle from `from` to `to`.
TERVANE_API int zd_drag_rotate(zd_handle_type* handle, const double from[3], const double to[3]);
/// The motion of the last move, copy or rotation.
TERVANE_API int zd_get_last_edit_cs(zd_handle_type* handle, gm_cs cs);
/// The last snap point that the callback was told of.
TERVANE_API int zd_get_p_param(zd_handle_type* handle, double out[3]);
TERVANE_API int zd_set_p_param(zd_handle_type* handle, const double point[3]);
}

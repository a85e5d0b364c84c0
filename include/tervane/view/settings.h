#pragma once

// Options and modes of a view. A getter gives -1 for a bad handle, unless it says otherwise.

#include "tervane/view/types.h"

enum zd_option : uint32_t {
  ZD_OPTION_MIDDLE_BUTTON_PANS = 0x1,
  ZD_OPTION_WHEEL_ZOOMS = 0x2,
  ZD_OPTION_DRAG_MOVES = 0x4,
  ZD_OPTION_CTRL_DRAG_COPIES = 0x8,
  ZD_OPTION_WINDOW_SELECTION = 0x10,  ///< a rectangle drawn to the right takes only what lies within it
  ZD_OPTION_DELETE_KEY = 0x20,
  ZD_OPTION_PERSPECTIVE = 0x40,
  ZD_OPTION_RENDERED_PICKING = 0x80,
  ZD_OPTION_KEY_EVENTS = 0x100,
  ZD_OPTION_RECTANGLE_SELECTS = 0x200,  ///< on at first, like the next three
  ZD_OPTION_CLICK_PICKS = 0x400,
  ZD_OPTION_PIXEL_FORMAT_SCAN = 0x800,
  ZD_OPTION_EDGE_BLENDING = 0x1000,
  ZD_OPTION_TOOLTIPS = 0x2000,
  ZD_OPTION_SNAP_MARKERS = 0x4000,  ///< on selected objects
  ZD_OPTION_ANTIALIASING = 0x8000,
  ZD_OPTION_RENDERED_TEXTS = 0x10000,  ///< all texts show in the rendered picture, as strokes
  ZD_OPTION_LEFT_BUTTON_ROTATES = 0x20000,
};

enum zd_picture_mode : int {
  ZD_PICTURE_HIDDEN_LINES = 0,
  ZD_PICTURE_RENDERED = 1,
  ZD_PICTURE_WIRE_FRAME = 2,
};

/// The mouse events that the host gets in the rendered mode.
enum zd_rendered_mouse_events : uint16_t {
  ZD_MOUSE_LEFT = 0x1,
  ZD_MOUSE_RIGHT = 0x2,
  ZD_MOUSE_DOUBLE_CLICK = 0x4,
  ZD_MOUSE_MIDDLE = 0x8,
};

extern "C" {

/// Switch `zd_option` bits on and off.
TERVANE_API int zd_enable_fnc(zd_handle_type* handle, uint32_t bits);
TERVANE_API int zd_disable_fnc(zd_handle_type* handle, uint32_t bits);

/// A `zd_picture_mode`. -1 for any other, and in a window while a mouse mode runs or if OpenGL fails; -2 if
/// that was for want of memory.
TERVANE_API int zd_picmode_set(zd_handle_type* handle, int mode);
TERVANE_API int zd_picmode_get(zd_handle_type* handle);
TERVANE_API int zd_facepicmousemode_set(zd_handle_type* handle, uint16_t bits);
/// 1 shows the models' details. -1 above that.
TERVANE_API int zd_detailmode_set(zd_handle_type* handle, uint32_t mode);
TERVANE_API int zd_detailmode_get(zd_handle_type* handle);
/// Levels 0, 1 and 2 give a circle 16, 32 and 64 segments.
TERVANE_API int zd_calcresolution_set(zd_handle_type* handle, int16_t level);

// These four setters give -3 for a mode that is not listed.

/// 0: objects hide each other's edges; 1: they do not.
TERVANE_API int zd_hidemode_set(zd_handle_type* handle, uint32_t mode);
TERVANE_API int zd_hidemode_get(zd_handle_type* handle);
/// Hidden edges are drawn: 0 in the top view, 1 always, 2 never.
TERVANE_API int zd_hiddenlinemode_set(zd_handle_type* handle, uint32_t mode);
TERVANE_API int zd_hiddenlinemode_get(zd_handle_type* handle);
/// The edges that an object hides itself: 0 are removed, 1 stay as hidden edges.
TERVANE_API int zd_selfhidelinemode_set(zd_handle_type* handle, uint32_t mode);
TERVANE_API int zd_selfhidelinemode_get(zd_handle_type* handle);
/// The selection may be dragged: 0 in the top view, 1 always, 2 never.
TERVANE_API int zd_dragallowedmode_set(zd_handle_type* handle, uint32_t mode);
TERVANE_API int zd_dragallowedmode_get(zd_handle_type* handle);

/// Milliseconds from a press until a drag may start.
TERVANE_API int zd_dragdelay_set(zd_handle_type* handle, uint16_t milliseconds);
TERVANE_API int zd_dragdelay_get(zd_handle_type* handle);
/// 1 draws texts in every view, not only from the top.
TERVANE_API int zd_set_text3Dmode(zd_handle_type* handle, uint16_t mode);
/// Negative: pixels.
TERVANE_API int zd_set_dimline_arrow_length(zd_handle_type* handle, double length);
/// The cursor outside all modes: the host's own, or else the control's of `code` 1 to 11.
TERVANE_API int zd_cursor_set(zd_handle_type* handle, HCURSOR cursor, uint16_t code);

/// Grid dots within the limits: 0 none, 1 in the top view, 2 always.
TERVANE_API int zd_grid_set_mode(zd_handle_type* handle, uint16_t mode);
TERVANE_API int zd_grid_get_mode(zd_handle_type* handle);
TERVANE_API int zd_grid_set_step(zd_handle_type* handle, double step);
TERVANE_API double zd_grid_get_step(zd_handle_type* handle);
/// Entered points are rounded to this step, unless it is 0.
TERVANE_API int zd_snap_set_step(zd_handle_type* handle, double step);
TERVANE_API double zd_snap_get_step(zd_handle_type* handle);
/// 0 off, 1 on, 2 toggles; anything else is ignored.
TERVANE_API int zd_ortho_set_mode(zd_handle_type* handle, uint32_t mode);
TERVANE_API int zd_ortho_get_mode(zd_handle_type* handle);
/// The height of the work plane; 0 for a bad handle.
TERVANE_API int zd_elevation_set(zd_handle_type* handle, double z);
TERVANE_API double zd_elevation_get(zd_handle_type* handle);
/// The maximum is raised to 10 units beyond the minimum where it lies nearer. -1 unless they are finite.
TERVANE_API int zd_limits_set(zd_handle_type* handle, double xmin, double ymin, double xmax, double ymax);

/// How lengths are shown. `unit` may be null, and is cut to 39 characters.
TERVANE_API int zd_ucs_scale_set(zd_handle_type* handle, double scale, uint32_t decimals, const char* unit);
/// 0 decimal, 1 inches with fractions; anything else is ignored.
TERVANE_API int zd_ucs_set_unitsystem(zd_handle_type* handle, uint32_t system);
}

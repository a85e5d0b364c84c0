#pragma once

// The viewing direction, zoom, pan and rotation. The scale stays within 500 times of the one that fits the
// drawing's width; a zoom beyond that changes nothing and still returns 0.

#include "tervane/view/types.h"

/// A saved view.
struct zd_viewinfo {
  double offsetX, offsetY;  ///< the view coordinates at the centre pixel
  double scaleX, scaleY;    ///< pixels per unit
  double viewZAxis[3];      ///< unit, from the model towards the eye
  double upVector[3];
};
static_assert(sizeof(zd_viewinfo) == 80);

enum zd_view_code : int {
  ZD_VIEW_TOP = 710,
  ZD_VIEW_FRONT = 711,
  ZD_VIEW_BACK = 712,
  ZD_VIEW_LEFT = 713,
  ZD_VIEW_RIGHT = 714,
  ZD_VIEW_FRONT_LEFT = 716,
  ZD_VIEW_FRONT_RIGHT = 717,
  ZD_VIEW_BACK_LEFT = 718,
  ZD_VIEW_BACK_RIGHT = 719,
};

/// For zd_zoom_ex(), zd_pan_ex() and zd_rotate_ex().
enum zd_drag_flags : uint16_t {
  ZD_DRAG_ONCE = 0x2,
  ZD_DRAG_NOW = 0x4,  ///< starts at the cursor without waiting for a press

  ZD_ZOOM_LEFT_BUTTON = 0x8,  ///< instead of the middle one
  ZD_PAN_LEFT_BUTTON = 0x1,
  ZD_PAN_RIGHT_BUTTON = 0x8,
  ZD_PAN_MIDDLE_BUTTON = 0x10,
  ZD_ROTATE_FREELY = 0x1,  ///< tilts too
};

extern "C" {

// These clear the selection and do not redraw. They give -1 for a direction without length.

/// `direction` points into the scene. -1 while a mouse mode runs.
TERVANE_API int zd_viewdir_set(zd_handle_type* handle, const double direction[3], const double up[3]);
/// Looks from (x, y, z) towards the origin. -1 while the selection is moved, rotated or copied.
TERVANE_API int zd_vpoint_set(zd_handle_type* handle, double x, double y, double z);
/// -1 if `code` is no `zd_view_code`, else 0 whatever happens.
TERVANE_API int zd_vpoint_set_code(zd_handle_type* handle, int code);

TERVANE_API int zd_vpoint_get(zd_handle_type* handle, double out[3]);
/// Walks about the vertical through `pivot`, which becomes the middle of the view; null keeps the middle of
/// the ground plane. -1 in the top view.
TERVANE_API int zd_vpoint_rotate_by_z(zd_handle_type* handle, double degrees, const double pivot[3]);
TERVANE_API int zd_viewinfo_get(zd_handle_type* handle, zd_viewinfo* out);
/// Does not redraw. -1, with nothing changed, for a view that is not finite or has no scale or direction.
TERVANE_API int zd_viewinfo_set(zd_handle_type* handle, const zd_viewinfo* info);
/// Of the client area, or as the surface was created.
TERVANE_API int zd_get_viewport_size(zd_handle_type* handle, int* width, int* height);
/// Drawing units per pixel; 1 for a bad handle.
TERVANE_API double zd_get_xpixel_length(zd_handle_type* handle);

/// Fit the objects, or the objects and the limits.
TERVANE_API int zd_zoom_extents(zd_handle_type* handle);
TERVANE_API int zd_zoom_all(zd_handle_type* handle);
/// Both multiply the scale.
TERVANE_API int zd_zoom_plus(zd_handle_type* handle, double factor);
TERVANE_API int zd_zoom_minus(zd_handle_type* handle, double factor);
/// Keeps the point under a pixel in place.
TERVANE_API int zd_zoom_plus_point(zd_handle_type* handle, int x, int y, double factor);
/// Pixels per unit. Setting does not redraw; `*scale` is 1 for a bad handle.
TERVANE_API int zd_zoom_set(zd_handle_type* handle, double scale);
TERVANE_API int zd_zoom_get(zd_handle_type* handle, double* scale);

// These arm an operation for the mouse, until Esc, the right button or another call ends it.

TERVANE_API int zd_zoom_plus_cursor(zd_handle_type* handle, double factor);
TERVANE_API int zd_zoom_window(zd_handle_type* handle);
TERVANE_API int zd_zoom_ex(zd_handle_type* handle, uint16_t flags);
TERVANE_API int zd_pan(zd_handle_type* handle);
TERVANE_API int zd_pan_ex(zd_handle_type* handle, uint16_t flags);
/// A null centre is the middle of the objects.
TERVANE_API int zd_rotate(zd_handle_type* handle, const double centre[3], int freely);
TERVANE_API int zd_rotate_ex(zd_handle_type* handle, const double centre[3], uint16_t flags);
}

#pragma once

// The selected objects, and the mouse modes that edit them.

#include "tervane/view/types.h"

extern "C" {

/// 0 also if no object has the id.
TERVANE_API int zd_selset_append(zd_handle_type* handle, uint32_t id);
/// Does nothing without a window.
TERVANE_API int zd_selset_reset(zd_handle_type* handle);
/// Both return a count, which is 0 for a bad handle.
TERVANE_API int zd_selset_get_n(zd_handle_type* handle);
TERVANE_API int zd_selset_get_ids(zd_handle_type* handle, uint32_t* ids, int max);
/// Zeros if nothing is selected.
TERVANE_API int zd_selset_bounding_box(zd_handle_type* handle, double min[3], double max[3]);

/// Start a mouse mode at the middle of the selection, or at the given point; a null one means the middle.
TERVANE_API int zd_selset_move(zd_handle_type* handle);
TERVANE_API int zd_selset_move_p(zd_handle_type* handle, const double base[3]);
TERVANE_API int zd_selset_zmove(zd_handle_type* handle);
TERVANE_API int zd_selset_zmove_p(zd_handle_type* handle, const double base[3]);
TERVANE_API int zd_selset_copy(zd_handle_type* handle);
TERVANE_API int zd_selset_copy_p(zd_handle_type* handle, const double base[3]);
TERVANE_API int zd_selset_rotate(zd_handle_type* handle);
TERVANE_API int zd_selset_rotate_p(zd_handle_type* handle, const double centre[3]);

/// The angle step of rotating, in degrees; 0 is none.
TERVANE_API int zd_selset_rotate_set_fiistep(zd_handle_type* handle, double degrees);
TERVANE_API double zd_selset_rotate_get_fiistep(zd_handle_type* handle);

/// For the callback that is asked before a mode starts: set its base point, and hang a point on the drag.
TERVANE_API int zd_selset_set_cursor_pos(zd_handle_type* handle, const double point[3]);
TERVANE_API int zd_selset_add_snap(zd_handle_type* handle, uint16_t kind, const double point[3]);
/// 1 and where the drag has taken the first node of a kind, or 0.
TERVANE_API int zd_selset_get_snap(zd_handle_type* handle, uint16_t kind, double out[3]);
}

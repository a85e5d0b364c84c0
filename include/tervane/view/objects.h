#pragma once

// The objects of a view. The control keeps its own copy of each model, placed by an origin, an x direction
// and a z direction; null stands for those of the world. A placement whose numbers are not all finite, or
// whose directions are null or parallel, gives -1 and changes nothing. An id that no object has gives -1, and
// of several objects with one id the last is meant. What changes an object first ends a pending zoom, pan or
// rotation.

#include "tervane/view/types.h"

enum zd_object_flags : uint16_t {
  ZD_OBJECT_HIDES_ITSELF = 0x1,
  ZD_OBJECT_NO_MOVE = 0x2,
  ZD_OBJECT_NO_ROTATE = 0x4,
  ZD_OBJECT_NO_COPY = 0x8,
  ZD_OBJECT_NO_DELETE = 0x10,
  ZD_OBJECT_NO_PROPERTIES = 0x20,
  ZD_OBJECT_NO_PICK = 0x40,
  ZD_OBJECT_DROPS_HIDDEN_EDGES = 0x80,
  ZD_OBJECT_NEVER_HIDDEN = 0x100,  ///< by other objects
  ZD_OBJECT_NO_SHADOW = 0x200,     ///< hides no other object
};

/// The `exFlags` of the functions that change an object. The last three draw only on a window, and not in the
/// rendered mode.
enum zd_change_flags : uint16_t {
  ZD_CHANGE_KEEP_PICTURES = 0x1,  ///< no regeneration follows
  ZD_CHANGE_NO_REDRAW = 0x2,
  ZD_CHANGE_DRAW_NOW = 0x4,       ///< the old picture is erased and the new one drawn at once
  ZD_CHANGE_TO_HIGHLIGHT = 0x8,   ///< updating: the same, but the new one is drawn as the XOR highlight
  ZD_CHANGE_IN_HIGHLIGHT = 0x10,  ///< updating: both are drawn as the XOR highlight
};

enum zd_draw_mode : uint32_t {
  ZD_DRAW_NORMAL = 0,
  ZD_DRAW_ERASE = 1,
  ZD_DRAW_HIGHLIGHT = 2,  ///< XOR
  ZD_DRAW_XOR = 3,        ///< XOR with the background pen
  ZD_DRAW_DESELECT = 4,   ///< erases the selected look and draws the normal one
};

extern "C" {

/// Return the id. An `id` of 0 takes a new one; any other is used unchecked.
TERVANE_API int zd_obj_add(zd_handle_type* handle, uint32_t id, const double origin[3], const double xdir[3],
                           const double zdir[3], const gm_model* model, uint16_t flags);
TERVANE_API int zd_obj_add_ex(zd_handle_type* handle, uint32_t id, const double origin[3],
                              const double xdir[3], const double zdir[3], const gm_model* model,
                              uint16_t flags, uint16_t exFlags);
/// Replace the geometry; the old one stays if memory runs out.
TERVANE_API int zd_obj_update(zd_handle_type* handle, uint32_t id, const double origin[3],
                              const double xdir[3], const double zdir[3], const gm_model* model);
TERVANE_API int zd_obj_update_ex(zd_handle_type* handle, uint32_t id, const double origin[3],
                                 const double xdir[3], const double zdir[3], const gm_model* model,
                                 uint16_t exFlags);
TERVANE_API int zd_obj_delete(zd_handle_type* handle, uint32_t id);
TERVANE_API int zd_obj_delete_ex(zd_handle_type* handle, uint32_t id, uint32_t exFlags);
/// New ids go on from where they were.
TERVANE_API int zd_obj_delete_all(zd_handle_type* handle);
/// Names a copy, the first object with `oldId`; -1 unless the selection is being copied.
TERVANE_API int zd_obj_change_id(zd_handle_type* handle, uint32_t oldId, uint32_t newId);
/// The payload of the n-th node of a kind, from 0; -1 if there is none.
TERVANE_API int zd_obj_getnode(zd_handle_type* handle, uint32_t id, uint16_t kind, uint32_t n, double out[3]);
/// Draws on the window in a `zd_draw_mode`; nothing without a window or in the rendered mode.
TERVANE_API int zd_obj_redraw(zd_handle_type* handle, uint32_t id, uint32_t drawMode);
/// Takes effect at the next redraw.
TERVANE_API int zd_obj_set_visibility(zd_handle_type* handle, uint32_t id, uint32_t visible);

/// The one temporary figure, drawn over the objects. Flag 1 draws or erases it at once.
TERVANE_API int zd_tmpfig_add(zd_handle_type* handle, const double origin[3], const double xdir[3],
                              const double zdir[3], const gm_model* model, uint8_t flags);
TERVANE_API int zd_tmpfig_delete(zd_handle_type* handle, uint16_t flags);

/// Move all objects: by a vector, or their middle to the origin. `moved`, if given, receives the vector.
TERVANE_API int zd_move_pic(zd_handle_type* handle, double dx, double dy, double dz);
TERVANE_API int zd_move_pic_to_origo(zd_handle_type* handle);
TERVANE_API int zd_move_pic_to_origo_ex(zd_handle_type* handle, double moved[3]);
/// The box of the objects' pictures in view coordinates; that of the limits if there are none.
TERVANE_API int zd_get_bbox_vcs(zd_handle_type* handle, double min[3], double max[3]);

/// Brings the pictures up to date if they are not, and redraws.
TERVANE_API int zd_regen(zd_handle_type* handle);
/// Make all pictures anew: now, or before the next drawing.
TERVANE_API int zd_force_regen(zd_handle_type* handle);
TERVANE_API int zd_post_regen(zd_handle_type* handle);
/// Asks for a redraw.
TERVANE_API int zd_invapic(zd_handle_type* handle);

// Finding gives 1 and the id, or 0 and the id 0.

/// `hit`, if given, receives the point on the object; in the rendered mode that is `point`.
TERVANE_API int zd_obj_find(zd_handle_type* handle, const double point[3], uint32_t* id, double hit[3]);
/// A null point is the mouse cursor. With `select` the result becomes the selection.
TERVANE_API int zd_obj_find_ex(zd_handle_type* handle, const double point[3], uint16_t skipTransparent,
                               uint16_t includeUnpickable, uint16_t select, uint32_t* id);
/// At a pixel of a window-less surface, which goes into the rendered mode for good. -1 for a window, a
/// surface below 10 pixels either way, or without OpenGL.
TERVANE_API int zd_obj_find_without_wnd(zd_handle_type* handle, int x, int y, uint16_t skipTransparent,
                                        uint16_t includeUnpickable, uint32_t* id);
}

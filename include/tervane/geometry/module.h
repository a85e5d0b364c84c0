#pragma once

// Process-wide settings of the geometry module, its warnings and its memory. None of it is locked: change
// the settings only while no other thread uses the module.

#include "tervane/foundation/export.h"
#include "tervane/geometry/types.h"

struct zdarray;

extern "C" {

/// Restores every setting to its value at start-up, and removes the warning callback.
TERVANE_API void gm_module_init();

using gm_warning_callback_fnc = void (*)(const char* message);

/// While the mode is not 0 and there is no callback, each warning is shown in a message box.
TERVANE_API void gm_warningmode_set(uint16_t mode);
/// A callback receives every warning, whatever the mode. Null removes it.
TERVANE_API void gm_set_warning_callback_fnc(gm_warning_callback_fnc callback);
TERVANE_API void gm_report_warning(const char* message);

/// Points closer than this are equal; 1e-5 at start-up.
TERVANE_API double gm_equpoint_tolerance();
/// Directions closer than this are equal; 0.1 degree at start-up.
TERVANE_API double gm_equangle_tolerance_rad();
/// Gives the point, angle, side-of-plane and view-plane tolerances, then four zeros. Returns 0, or -1 for
/// null.
TERVANE_API int gm_tolerances_get(double out[8]);
/// Takes the first four entries, in the same order and unchecked; null changes nothing.
TERVANE_API void gm_tolerances_set(const double in[8]);

/// Frees a block that the library allocated for its caller; null is ignored. Returns 0.
TERVANE_API int gm_free_mem(void* block);
/// Resizes `block`, which may be null. Null when memory runs out; `block` then stays valid.
TERVANE_API void* gm_realloc_mem(void* block, uint32_t size);
/// An uninitialised block of `n` points; null for n < 1 or when memory runs out.
TERVANE_API gm_point* gm_poly_alloc(int n);
/// Resizes `points`, which may be null; n < 1 frees them. Null when memory runs out; they then stay valid.
TERVANE_API gm_point* gm_poly_realloc(gm_point* points, int n);
TERVANE_API void gm_poly_release(gm_point* points);
/// Appends a row. When memory runs out it empties the array, warns and returns -2.
TERVANE_API int gm_array_append(zdarray* array, const void* row);

/// A temporary point or vector for an argument list. It lasts for 99 further calls of either function.
TERVANE_API double* gm_point_t(double x, double y, double z);
TERVANE_API double* gm_vector_t(double x, double y, double z);

/// The line type of an edge that several faces share: the first visible one, else hidden, else undrawn.
TERVANE_API uint16_t gm_linetype_choose(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
/// a - b and a + b in radians, brought towards -pi..pi by at most one turn.
TERVANE_API double gm_angle_diff(double a, double b);
TERVANE_API double gm_angle_add(double a, double b);
/// Exchanges the states of the bits `a` and `b`.
TERVANE_API void gm_flags_swap(uint16_t* flags, uint16_t a, uint16_t b);
TERVANE_API void gm_u16_swap(uint16_t* a, uint16_t* b);

/// Does nothing.
TERVANE_API void gm_debug_show_allocation_info();
}

namespace Gm {

/// The same as gm_module_init(); loading the library does it.
TERVANE_API void initZgeomModule();
TERVANE_API void setWarningMode(int mode);

TERVANE_API double equPointTole();
TERVANE_API double equFiiTole();
/// Also sets the view-plane tolerance to `tolerance`, and the side-of-plane tolerance to five times it.
TERVANE_API bool setEquPointTole(double tolerance);
TERVANE_API bool setEquFiiTole(double radians);

}  // namespace Gm

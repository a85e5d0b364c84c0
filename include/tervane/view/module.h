#pragma once

// The process-wide state of the view control. Nothing is locked: use the thread that owns the windows.

#include "tervane/view/types.h"

extern "C" {

using zd_warning_callback_fnc = void (*)(const char* message);

/// Loading the library does it; later calls change nothing.
TERVANE_API void zd_init_module(HINSTANCE instance);

/// Starts GDI+ and, the first time, registers the window class as "ZDRAW_WND" or under the first 90
/// characters of the environment variable ZDRAW_WNDCLASSNAME.
TERVANE_API void zdraw_init();
/// Starts GDI+ and registers the class anew: mode 0 under its current name, mode 1 under the first 99
/// characters of `name`. The environment wins over both. Any other mode leaves it unregistered.
TERVANE_API void zdraw_init_wndclass(int mode, const WideChar* name);
/// Registers on demand. A name that does not fit into `size` characters gives the empty text.
TERVANE_API void zdraw_get_wndclass_name(WideChar* buffer, int size);
/// Both shut GDI+ down and unregister the class; only zdraw_init_wndclass() registers it again.
TERVANE_API void zdraw_close();
TERVANE_API void zd_close_module();

/// Registers on demand, and returns 0.
TERVANE_API int zd_register_wndclasses();
/// Does nothing; see zdraw_close().
TERVANE_API void zd_unregister_wndclasses();

/// A callback receives every warning, whatever the mode. Null removes it.
TERVANE_API void zd_set_warning_callback_fnc(zd_warning_callback_fnc callback);
/// While the mode is not 0 and there is no callback, each warning is shown in a message box.
TERVANE_API void zd_warningmode_set(int16_t mode);

/// Replaces a menu or tooltip text by the first 60 characters of `text`. An unknown id changes nothing.
TERVANE_API void zd_txt_init(int id, const char* text);
}

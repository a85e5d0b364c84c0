#pragma once

// What stands in for the user, and for the system's accounting, in tests and in hosts without a screen.

#include "platform/linux/drawing_types.h"

extern "C" {

/// Receives a message box and returns the button pressed.
using tervane_message_box_hook = int (*)(const WCHAR* text, const WCHAR* caption, UINT type);
/// Null sends the boxes to the standard error stream again.
TERVANE_API void tervane_set_message_box_hook(tervane_message_box_hook hook);

/// Receives a popup menu and its place on the screen; returns the id of the chosen item, or 0 for none.
using tervane_popup_menu_hook = UINT (*)(HMENU menu, int x, int y);
/// Null lets every menu be dismissed again.
TERVANE_API void tervane_set_popup_menu_hook(tervane_popup_menu_hook hook);

/// How many pens, brushes, fonts, bitmaps, device contexts, OpenGL contexts, menus and windows exist.
TERVANE_API int tervane_count_live_handles();
}

#pragma once

// Keyboard and mouse. There are no devices: a host sets their state and sends the messages itself.

#include "platform/linux/drawing_types.h"

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_DELETE = 0x2E;

extern "C" {

/// Negative while the key is down.
TERVANE_API SHORT GetKeyState(int key);
/// `states` has 256 entries; 0x80 marks a key that is down.
TERVANE_API BOOL GetKeyboardState(BYTE* states);
TERVANE_API BOOL SetKeyboardState(BYTE* states);

TERVANE_API BOOL GetCursorPos(POINT* position);
TERVANE_API BOOL SetCursorPos(int x, int y);

TERVANE_API HWND GetFocus();
TERVANE_API HWND SetFocus(HWND window);
TERVANE_API HWND GetCapture();
TERVANE_API HWND SetCapture(HWND window);
TERVANE_API BOOL ReleaseCapture();
}

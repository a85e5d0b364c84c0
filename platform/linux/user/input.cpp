#include <algorithm>
#include <array>

#include "platform/linux/user/user.h"

namespace {

constexpr BYTE kKeyDown = 0x80;
constexpr BYTE kKeyToggled = 0x01;

std::array<BYTE, 256> keyStates;
POINT cursorPosition;
HWND focus;
HWND capture;

HWND ifAlive(HWND window) { return IsWindow(window) ? window : nullptr; }

}  // namespace

SHORT GetKeyState(int key) {
  const BYTE state = keyStates[static_cast<BYTE>(key)];
  return static_cast<SHORT>(((state & kKeyDown) != 0 ? -kKeyDown : 0) | (state & kKeyToggled));
}

BOOL GetKeyboardState(BYTE* states) {
  if (states == nullptr) return FALSE;
  std::copy(keyStates.begin(), keyStates.end(), states);
  return TRUE;
}

BOOL SetKeyboardState(BYTE* states) {
  if (states == nullptr) return FALSE;
  std::copy_n(states, keyStates.size(), keyStates.begin());
  return TRUE;
}

BOOL GetCursorPos(POINT* position) {
  if (position == nullptr) return FALSE;
  *position = cursorPosition;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  cursorPosition = {x, y};
  return TRUE;
}

HWND GetFocus() { return ifAlive(focus); }

HWND SetFocus(HWND window) {
  if (window != ifAlive(window)) return nullptr;
  const HWND previous = GetFocus();
  if (window == previous) return previous;
  focus = window;
  SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetCapture() { return ifAlive(capture); }

HWND SetCapture(HWND window) {
  const HWND previous = GetCapture();
  capture = ifAlive(window);
  if (capture != previous) SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(capture));
  return previous;
}

BOOL ReleaseCapture() {
  SetCapture(nullptr);
  return TRUE;
}

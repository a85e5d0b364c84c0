#pragma once

#include "tervane/foundation/wide_char.h"
#include "tests/support/picture.h"
#include "tests/support/user/hooks.h"

namespace tervane::test {

/// Dispatches all waiting messages, painting included, but none from the real mouse or keyboard.
void pumpMessages();

/// A visible, white top-level window, to draw on or to hold controls. It is all client area.
class TestWindow {
 public:
  explicit TestWindow(int width = 400, int height = 300);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND handle() const { return handle_; }

  /// A visible child that fills this window and is destroyed with it.
  HWND addChild(const WideChar* className, int id, DWORD furtherStyles = 0) const;

 private:
  HWND handle_;
};

/// The pixels of the client area as they are; call pumpMessages() first to have it painted.
Picture pictureOf(HWND window);

/// Works a window with mouse and keyboard: sends the messages, and keeps the cursor's position and the state
/// of the keys in step with them. Points are client pixels. One may exist at a time.
class TestUser {
 public:
  enum Button { kLeft, kRight, kMiddle };

  explicit TestUser(HWND window);
  ~TestUser();

  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  /// Moves the cursor without telling the window.
  void placeCursor(int x, int y);
  void moveTo(int x, int y);

  /// These act where the cursor is.
  void press(Button button = kLeft);
  void release(Button button = kLeft);
  void turnWheel(int notches);

  void click(int x, int y, Button button = kLeft);
  void doubleClick(int x, int y);

  /// Changes the state of a key without telling the window.
  void holdKey(int key, bool down = true);
  void keyDown(int key);
  void keyUp(int key);
  void hitKey(int key);

 private:
  void sendMouse(UINT message) const;

  HWND window_;
  Hook devices_ = detachInputDevices();
};

}  // namespace tervane::test

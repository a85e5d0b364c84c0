#pragma once

#include "platform/gdi.h"
#include "platform/user.h"

namespace tervane::view {

/// The device context of a window's client area; null for a null window, never that of the screen.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(window != nullptr ? GetDC(window) : nullptr) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC dc() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

/// The device context of a window between BeginPaint and EndPaint.
class WindowPainting {
 public:
  explicit WindowPainting(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~WindowPainting() { EndPaint(window_, &paint_); }
  WindowPainting(const WindowPainting&) = delete;
  WindowPainting& operator=(const WindowPainting&) = delete;

  HDC dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

/// Gives a device context its tools and modes back.
class SavedDc {
 public:
  explicit SavedDc(HDC dc) : dc_(dc), level_(dc != nullptr ? SaveDC(dc) : 0) {}
  ~SavedDc() {
    if (isValid()) RestoreDC(dc_, level_);
  }
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;

  /// False if the handle is no device context.
  bool isValid() const { return level_ != 0; }

 private:
  HDC dc_;
  int level_;
};

}  // namespace tervane::view

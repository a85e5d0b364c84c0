#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/gdi/device_context.h"
#include "platform/linux/handle_table.h"
#include "platform/linux/user/user.h"

namespace tervane::platform {

struct WindowClass {
  std::u16string name;
  WNDCLASSW description;
};

/// Null if there is none of that name.
std::shared_ptr<const WindowClass> findWindowClass(const WCHAR* name);

struct ScrollBar {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int position = 0;
};

struct Window {
  HWND handle = nullptr;
  HWND parent = nullptr;  ///< Or the owner, unless this is a child.
  std::shared_ptr<const WindowClass> windowClass;
  std::u16string text;
  bool dying = false;

  LONG_PTR procedure = 0;
  LONG_PTR instance = 0;
  LONG_PTR id = 0;
  LONG_PTR style = 0;
  LONG_PTR exStyle = 0;
  LONG_PTR userData = 0;
  std::vector<BYTE> extraBytes;

  POINT origin{};  ///< In the parent for a child, else on the screen.
  SIZE size{};
  std::shared_ptr<Device> device;
  RECT invalid{};
  bool needsErasing = false;
  std::array<ScrollBar, 2> scrollBars;

  bool isChild() const { return (style & WS_CHILD) != 0; }
  RECT clientRect() const { return {0, 0, size.cx, size.cy}; }
};

using Windows = HandleTable<HWND, Window>;

/// Returns `work(the window)`, or `failure` if `handle` is none or memory runs out. The window stays in
/// memory meanwhile, even if its procedure destroys it.
template <class Work>
auto withWindow(HWND handle, std::invoke_result_t<Work, Window&> failure, Work&& work) {
  const auto window = Windows::find(handle);
  return window ? withoutThrowing(failure, [&] { return work(*window); }) : failure;
}

/// After a window was shown or hidden: makes it and its children wholly invalid, as far as they are visible.
void expose(HWND window);

/// Drops the messages and timers of a window that is gone.
void forgetMessagesOf(HWND window);

}  // namespace tervane::platform

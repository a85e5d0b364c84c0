#include "platform/linux/user/window.h"

#include <cstring>

#include "platform/linux/user/test_hooks.h"
#include "platform/linux/user/text.h"

using namespace tervane::platform;

namespace {

/// Windows keeps places in 16 bits too.
void place(Window& window, int x, int y) {
  window.origin = {std::clamp(x, INT16_MIN, INT16_MAX), std::clamp(y, INT16_MIN, INT16_MAX)};
}

SIZE boundedSize(int width, int height) {
  return {std::clamp(width, 0, Surface::kMaxSide), std::clamp(height, 0, Surface::kMaxSide)};
}

void resize(Window& window, SIZE size) {
  window.size = size;
  window.device->surface->allocate(size.cx, size.cy);
  window.invalid = {};
}

void announceSize(const Window& window) {
  SendMessageW(window.handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(window.size.cx, window.size.cy));
}

std::shared_ptr<Window> newWindow(const CREATESTRUCTW& request) {
  auto window = std::make_shared<Window>();
  window->windowClass = findWindowClass(request.lpszClass);
  window->parent = request.hwndParent;
  window->style = static_cast<DWORD>(request.style) & ~WS_VISIBLE;
  const bool needsParent = window->parent != nullptr || window->isChild();
  if (!window->windowClass || (needsParent && !IsWindow(window->parent))) return nullptr;

  window->text = request.lpszName != nullptr ? request.lpszName : u"";
  window->procedure = reinterpret_cast<LONG_PTR>(window->windowClass->description.lpfnWndProc);
  window->instance = reinterpret_cast<LONG_PTR>(request.hInstance);
  window->id = reinterpret_cast<LONG_PTR>(request.hMenu);
  window->exStyle = request.dwExStyle;
  window->extraBytes.resize(window->windowClass->description.cbWndExtra);
  window->device = std::make_shared<Device>(Device{Device::kWindow, std::make_shared<Surface>()});
  place(*window, request.x, request.y);
  resize(*window, boundedSize(request.cx, request.cy));
  window->handle = Windows::add(window);
  return window;
}

void destroyDependants(HWND parent, bool children) {
  const auto isDependant = [&](const Window& window) {
    return window.parent == parent && window.isChild() == children && !window.dying;
  };
  while (const auto dependant = Windows::findIf(isDependant)) DestroyWindow(dependant->handle);
}

/// Where the value lies that GetWindowLongPtrW calls `index`; null if there is none.
void* slotOf(Window& window, int index) {
  switch (index) {
    case GWLP_WNDPROC: return &window.procedure;
    case GWLP_HINSTANCE: return &window.instance;
    case GWLP_ID: return &window.id;
    case GWL_STYLE: return &window.style;
    case GWL_EXSTYLE: return &window.exStyle;
    case GWLP_USERDATA: return &window.userData;
    default:
      return index >= 0 && index + sizeof(LONG_PTR) <= window.extraBytes.size() ? &window.extraBytes[index]
                                                                                : nullptr;
  }
}

POINT screenOriginOf(const Window& window) {
  const auto parent = window.isChild() ? Windows::find(window.parent) : nullptr;
  const POINT base = parent ? screenOriginOf(*parent) : POINT{};
  return {base.x + window.origin.x, base.y + window.origin.y};
}

BOOL shiftByOrigin(HWND handle, POINT* point, int64_t sign) {
  if (point == nullptr) return FALSE;
  return withWindow(handle, FALSE, [&](Window& window) {
    const POINT origin = screenOriginOf(window);
    *point = {static_cast<LONG>(point->x + sign * origin.x), static_cast<LONG>(point->y + sign * origin.y)};
    return TRUE;
  });
}

HWND handleOf(const std::shared_ptr<Window>& window) { return window ? window->handle : nullptr; }

}  // namespace

HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter) {
  CREATESTRUCTW request{parameter, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                        title,     className, exStyle};
  const auto window = withoutThrowing(nullptr, [&] { return newWindow(request); });
  if (!window) return nullptr;

  const HWND handle = window->handle;
  const auto argument = reinterpret_cast<LPARAM>(&request);
  if (SendMessageW(handle, WM_NCCREATE, 0, argument) == FALSE ||
      SendMessageW(handle, WM_CREATE, 0, argument) == -1)
    DestroyWindow(handle);
  announceSize(*window);
  if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
  return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle) {
  return withWindow(handle, FALSE, [&](Window& window) {
    if (window.dying) return TRUE;
    window.dying = true;
    destroyDependants(handle, false);
    SendMessageW(handle, WM_DESTROY, 0, 0);
    destroyDependants(handle, true);
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    Windows::remove(handle);
    forgetMessagesOf(handle);
    return TRUE;
  });
}

BOOL IsWindow(HWND handle) { return Windows::find(handle) != nullptr; }

BOOL ShowWindow(HWND handle, int command) {
  return withWindow(handle, false, [&](Window& window) {
    const bool wasShown = (window.style & WS_VISIBLE) != 0;
    window.style = command == SW_HIDE ? window.style & ~WS_VISIBLE : window.style | WS_VISIBLE;
    if (wasShown != (command != SW_HIDE)) expose(handle);
    return wasShown;
  });
}

BOOL IsWindowVisible(HWND handle) {
  return withWindow(handle, false, [](Window& window) {
    return (window.style & WS_VISIBLE) != 0 && (!window.isChild() || IsWindowVisible(window.parent));
  });
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL) {
  return withWindow(handle, FALSE, [&](Window& window) {
    place(window, x, y);
    const SIZE size = boundedSize(width, height);
    if (size.cx == window.size.cx && size.cy == window.size.cy) return TRUE;
    resize(window, size);
    InvalidateRect(handle, nullptr, TRUE);
    announceSize(window);
    return TRUE;
  });
}

HWND GetParent(HWND handle) {
  return withWindow(handle, nullptr, [](Window& window) { return window.parent; });
}

HWND GetDlgItem(HWND parent, int id) {
  return handleOf(Windows::findIf(
      [&](const Window& window) { return window.isChild() && window.parent == parent && window.id == id; }));
}

HWND FindWindowW(const WCHAR* className, const WCHAR* title) {
  const auto windowClass = findWindowClass(className);
  return handleOf(Windows::findIf([&](const Window& window) {
    return !window.isChild() && (className == nullptr || window.windowClass == windowClass) &&
           (title == nullptr || window.text == title);
  }));
}

LONG_PTR GetWindowLongPtrW(HWND handle, int index) {
  return withWindow(handle, 0, [&](Window& window) {
    LONG_PTR value = 0;
    if (const void* slot = slotOf(window, index)) std::memcpy(&value, slot, sizeof value);
    return value;
  });
}

LONG_PTR SetWindowLongPtrW(HWND handle, int index, LONG_PTR value) {
  return withWindow(handle, 0, [&](Window& window) {
    const LONG_PTR previous = GetWindowLongPtrW(handle, index);
    if (void* slot = slotOf(window, index)) std::memcpy(slot, &value, sizeof value);
    return previous;
  });
}

BOOL SetWindowTextW(HWND handle, const WCHAR* text) {
  return withWindow(handle, FALSE, [&](Window& window) {
    window.text = text != nullptr ? text : u"";
    return TRUE;
  });
}

int GetWindowTextW(HWND handle, WCHAR* buffer, int size) {
  const auto window = Windows::find(handle);
  return copyOut(window ? std::u16string_view(window->text) : u"", buffer, size);
}

BOOL SetDlgItemTextW(HWND parent, int id, const WCHAR* text) {
  return SetWindowTextW(GetDlgItem(parent, id), text);
}

UINT GetDlgItemTextW(HWND parent, int id, WCHAR* buffer, int size) {
  return GetWindowTextW(GetDlgItem(parent, id), buffer, size);
}

BOOL GetClientRect(HWND handle, RECT* rect) {
  if (rect == nullptr) return FALSE;
  return withWindow(handle, FALSE, [&](Window& window) {
    *rect = window.clientRect();
    return TRUE;
  });
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
  if (rect == nullptr) return FALSE;
  return withWindow(handle, FALSE, [&](Window& window) {
    const POINT origin = screenOriginOf(window);
    *rect = {origin.x, origin.y, origin.x + window.size.cx, origin.y + window.size.cy};
    return TRUE;
  });
}

BOOL ClientToScreen(HWND handle, POINT* point) { return shiftByOrigin(handle, point, 1); }

BOOL ScreenToClient(HWND handle, POINT* point) { return shiftByOrigin(handle, point, -1); }

int tervane_count_live_handles() { return liveHandleCount; }

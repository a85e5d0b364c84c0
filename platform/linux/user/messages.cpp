#include <list>
#include <optional>

#include "platform/linux/kernel/kernel.h"
#include "platform/linux/user/window.h"

namespace tervane::platform {
namespace {

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT period;
  TIMERPROC procedure;
  DWORD startedAt;
};

struct Queue {
  std::list<MSG> posted;
  std::list<Timer> timers;
};

/// Which messages PeekMessageW asks for, and whether it takes them.
struct Request {
  HWND window;
  UINT first, last;
  bool remove;

  bool wants(HWND target, UINT message) const {
    return (window == nullptr || window == target) &&
           ((first == 0 && last == 0) || (message >= first && message <= last));
  }
};

std::optional<MSG> nextPosted(const Request& request) {
  std::list<MSG>& posted = processWide<Queue>().posted;
  const auto found = std::find_if(posted.begin(), posted.end(), [&](const MSG& message) {
    return request.wants(message.hwnd, message.message);
  });
  if (found == posted.end()) return std::nullopt;
  const MSG message = *found;
  if (request.remove) posted.erase(found);
  return message;
}

std::optional<MSG> nextPaint(const Request& request) {
  const auto invalid = Windows::findIf([&](const Window& window) {
    return !isEmpty(window.invalid) && request.wants(window.handle, WM_PAINT);
  });
  if (!invalid) return std::nullopt;
  return MSG{invalid->handle, WM_PAINT};
}

std::optional<MSG> nextTimer(const Request& request) {
  const DWORD now = GetTickCount();
  for (Timer& timer : processWide<Queue>().timers) {
    if (now - timer.startedAt < timer.period || !request.wants(timer.window, WM_TIMER)) continue;
    if (request.remove) timer.startedAt = now;
    return MSG{timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.procedure)};
  }
  return std::nullopt;
}

LRESULT eraseBackground(HWND handle, HDC dc) {
  return withWindow(handle, 0, [&](Window& window) {
    const RECT client = window.clientRect();
    return FillRect(dc, &client, window.windowClass->description.hbrBackground);
  });
}

LRESULT setClassCursor(HWND handle) {
  return withWindow(handle, FALSE, [](Window& window) {
    if (const HCURSOR cursor = window.windowClass->description.hCursor) SetCursor(cursor);
    return FALSE;
  });
}

}  // namespace

void forgetMessagesOf(HWND window) {
  Queue& queue = processWide<Queue>();
  queue.posted.remove_if([&](const MSG& message) { return message.hwnd == window; });
  queue.timers.remove_if([&](const Timer& timer) { return timer.window == window; });
}

}  // namespace tervane::platform

using namespace tervane::platform;

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return withWindow(window, FALSE, [&](Window&) {
    processWide<Queue>().posted.push_back({window, message, wParam, lParam});
    return TRUE;
  });
}

BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  if (message == nullptr) return FALSE;
  const Request request{window, first, last, (remove & PM_REMOVE) != 0};
  for (const auto source : {nextPosted, nextPaint, nextTimer}) {
    if (const std::optional<MSG> next = source(request)) {
      *message = *next;
      message->time = GetTickCount();
      return GetCursorPos(&message->pt);
    }
  }
  return FALSE;
}

LRESULT DispatchMessageW(const MSG* message) {
  if (message == nullptr) return 0;
  if (message->message == WM_TIMER && message->lParam != 0) {
    reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_ERASEBKGND: return eraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR: return setClassCursor(window);
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    default: return 0;
  }
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
  constexpr UINT kShortestPeriod = 10;
  return withWindow(window, 0, [&](Window&) {
    KillTimer(window, id);
    processWide<Queue>().timers.push_back(
        {window, id, std::max(milliseconds, kShortestPeriod), procedure, GetTickCount()});
    return std::max<UINT_PTR>(id, 1);
  });
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  return processWide<Queue>().timers.remove_if(
             [&](const Timer& timer) { return timer.window == window && timer.id == id; }) != 0;
}

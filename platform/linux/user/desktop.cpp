#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/linux/kernel/kernel.h"
#include "platform/linux/process_wide.h"
#include "platform/linux/user/text.h"
#include "platform/linux/user/user.h"
#include "platform/linux/without_throwing.h"

using namespace tervane::platform;

namespace {

struct Clipboard {
  std::mutex mutex;
  std::thread::id opener;
  std::map<UINT, HGLOBAL> blocks;
};

/// Runs `work` if the calling thread has the clipboard open; the result is zero otherwise.
template <class Work>
auto withOpenClipboard(Work work) {
  Clipboard& clipboard = processWide<Clipboard>();
  const std::lock_guard lock(clipboard.mutex);
  using Result = decltype(work(clipboard));
  if (clipboard.opener != std::this_thread::get_id()) return Result{};
  return withoutThrowing(Result{}, [&] { return work(clipboard); });
}

thread_local HCURSOR currentCursor = LoadCursorW(nullptr, IDC_ARROW);

}  // namespace

BOOL OpenClipboard(HWND) {
  Clipboard& clipboard = processWide<Clipboard>();
  const std::lock_guard lock(clipboard.mutex);
  if (clipboard.opener == std::thread::id()) clipboard.opener = std::this_thread::get_id();
  return clipboard.opener == std::this_thread::get_id();
}

BOOL CloseClipboard() {
  return withOpenClipboard([](Clipboard& clipboard) {
    clipboard.opener = {};
    return TRUE;
  });
}

BOOL EmptyClipboard() {
  return withOpenClipboard([](Clipboard& clipboard) {
    for (const auto& [format, block] : clipboard.blocks) GlobalFree(block);
    clipboard.blocks.clear();
    return TRUE;
  });
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
  if (block == nullptr) return nullptr;
  return withOpenClipboard([&](Clipboard& clipboard) {
    HGLOBAL& held = clipboard.blocks[format];
    if (held != nullptr && held != block) GlobalFree(held);
    return held = block;
  });
}

HANDLE GetClipboardData(UINT format) {
  return withOpenClipboard([&](Clipboard& clipboard) {
    const auto found = clipboard.blocks.find(format);
    return found != clipboard.blocks.end() ? found->second : nullptr;
  });
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& clipboard = processWide<Clipboard>();
  const std::lock_guard lock(clipboard.mutex);
  return clipboard.blocks.contains(format);
}

HCURSOR LoadCursorW(HINSTANCE, const WCHAR* resource) {
  return isResourceNumber(resource) ? reinterpret_cast<HCURSOR>(const_cast<WCHAR*>(resource)) : nullptr;
}

BOOL DestroyCursor(HCURSOR cursor) { return cursor != nullptr; }

HCURSOR GetCursor() { return currentCursor; }

HCURSOR SetCursor(HCURSOR cursor) { return std::exchange(currentCursor, cursor); }

DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return RGB(0, 0, 0);
  }
}

LONG GetDialogBaseUnits() {
  constexpr int kCharacterWidth = 8;
  constexpr int kCharacterHeight = 16;
  return static_cast<LONG>(MAKELPARAM(kCharacterWidth, kCharacterHeight));
}

#include "platform/linux/kernel/test_hooks.h"
#include "platform/linux/user/test_hooks.h"
#include "tests/support/user/hooks.h"

namespace tervane::test {

Hook hookMessageBoxes(int (*show)(const WCHAR*, const WCHAR*, UINT)) {
  tervane_set_message_box_hook(show);
  return {nullptr, [](void*) { tervane_set_message_box_hook(nullptr); }};
}

Hook hookPopupMenus(UINT (*choose)(HMENU, int, int)) {
  tervane_set_popup_menu_hook(choose);
  return {nullptr, [](void*) { tervane_set_popup_menu_hook(nullptr); }};
}

Hook detachInputDevices() { return nullptr; }

Hook stopClock() { return std::make_shared<platform::FakeClock>(); }

int liveHandleCount() { return tervane_count_live_handles(); }

}  // namespace tervane::test

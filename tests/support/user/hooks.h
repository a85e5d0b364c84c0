#pragma once

// The ways in which a test takes the user's place. On Linux the platform layer offers them; on Windows the
// imports of the library and of the test program are redirected.

#include <memory>

#include "platform/user.h"

namespace tervane::test {

/// The hook stays in force for as long as this lives.
using Hook = std::shared_ptr<void>;

Hook hookMessageBoxes(int (*show)(const WCHAR* text, const WCHAR* caption, UINT type));
/// `choose` returns the id of the chosen item, or 0.
Hook hookPopupMenus(UINT (*choose)(HMENU menu, int x, int y));
/// Leaves the cursor's position and the state of the keys to SetCursorPos and SetKeyboardState alone.
Hook detachInputDevices();

/// Stops GetTickCount, and lets Sleep advance it and return at once. Timers follow it only on Linux.
Hook stopClock();

/// How many GDI objects, contexts, menus and windows exist. Wine does not count them, and always gives 0.
int liveHandleCount();

}  // namespace tervane::test

/*
 * Sleeps half a second per pause; only the first pause saves the cursor, since a later one would
 * save the wait cursor itself.
 */
#include "database/busy_retry.h"

#include "platform/kernel.h"
#include "platform/user.h"

namespace tervane::db {

constexpr DWORD kPauseMilliseconds = 500;

BusyWait::~BusyWait() {
  if (waited_) SetCursor(static_cast<HCURSOR>(formerCursor_));
}

void BusyWait::pause() {
  if (!waited_) formerCursor_ = GetCursor();
  waited_ = true;
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  Sleep(kPauseMilliseconds);
}

}  // namespace tervane::db

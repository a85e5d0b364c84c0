#pragma once

// Lets a test own the time, so that retries and timers need no waiting. Windows has no counterpart.

#include "platform/linux/types.h"

namespace tervane::platform {

/// While one lives, its thread's GetTickCount() stands still, and Sleep() advances it and returns at once.
class TERVANE_API FakeClock {
 public:
  FakeClock();
  virtual ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  /// The time of its construction, plus all that has passed on it.
  DWORD now() const { return started_ + elapsed_; }
  DWORD elapsed() const { return elapsed_; }
  void advance(DWORD milliseconds) { elapsed_ += milliseconds; }

  /// Stands in for Sleep(). Override it to act during a pause: to release a lock, say.
  virtual void sleep(DWORD milliseconds) { advance(milliseconds); }

 private:
  FakeClock* replaced_;
  DWORD started_;
  DWORD elapsed_ = 0;
};

}  // namespace tervane::platform

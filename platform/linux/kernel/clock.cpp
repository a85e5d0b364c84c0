#include "platform/linux/kernel/clock.h"

#include <chrono>
#include <thread>

#include "platform/linux/kernel/test_hooks.h"

namespace tervane::platform {
namespace {

// Per thread, so that a test's server or second client keeps the real time.
thread_local FakeClock* fakeClock = nullptr;

}  // namespace

FakeClock::FakeClock() : replaced_(fakeClock), started_(GetTickCount()) { fakeClock = this; }

FakeClock::~FakeClock() { fakeClock = replaced_; }

}  // namespace tervane::platform

using tervane::platform::fakeClock;

DWORD GetTickCount() {
  if (fakeClock != nullptr) return fakeClock->now();
  const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

void Sleep(DWORD milliseconds) {
  if (fakeClock != nullptr) return fakeClock->sleep(milliseconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

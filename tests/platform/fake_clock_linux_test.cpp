/*
 * Sleeping an hour under nested fake clocks moves the tick count by exactly that hour, and the end
 * of the inner clock restores the outer one's count.
 */
#include <gtest/gtest.h>

#include "platform/kernel.h"
#include "platform/linux/kernel/test_hooks.h"

namespace tervane::test {
namespace {

TEST(FakeClock, MovesOnlyBySleeping) {
  constexpr DWORD kHour = 3'600'000;
  const DWORD before = GetTickCount();
  {
    platform::FakeClock outer;
    const DWORD start = GetTickCount();
    {
      platform::FakeClock inner;
      Sleep(kHour);
      EXPECT_EQ(GetTickCount() - start, kHour);
    }
    EXPECT_EQ(GetTickCount(), start);
  }
  EXPECT_LT(GetTickCount() - before, kHour);
}

}  // namespace
}  // namespace tervane::test

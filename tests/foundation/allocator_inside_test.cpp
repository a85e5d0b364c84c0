#include "foundation/memory/allocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "foundation/memory/guard.h"
#include "tervane/foundation/allocation_hook.h"
#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

TEST(Allocator, GrowingItemByItemRarelyMovesTheBlock) {
  int* items = nullptr;
  int moves = 0;
  for (int i = 0; i < 100'000; ++i) {
    int* grown = growArray(items, i + 1);
    ASSERT_NE(grown, nullptr);
    moves += grown != items;
    items = grown;
    items[i] = i;
  }
  const Block<int> owner(items);
  EXPECT_LT(moves, 50);
  EXPECT_EQ(items[12'345], 12'345);
}

TEST(Allocator, RefusesNegativeAndOverflowingSizes) {
  EXPECT_EQ(allocate(static_cast<size_t>(-1)), nullptr);
  EXPECT_EQ(allocateArray<double>((size_t{1} << 61) + 1), nullptr);
}

TEST(Allocator, HandsAKeptBlockOnWhereItIsLargeEnoughAndTheHookGrantsIt) {
  void* const kept = allocateKept(100);
  ASSERT_NE(kept, nullptr);
  releaseKept(kept);
  {
    const AllocationFailure failure;
    EXPECT_EQ(allocateKept(50), nullptr);
    EXPECT_TRUE(failure.happened());
  }
  void* const larger = allocateKept(kMaxKeptSize);
  EXPECT_NE(larger, kept);
  void* const again = allocateKept(50);
  EXPECT_EQ(again, kept);
  void* const fresh = allocateKept(50);
  EXPECT_NE(fresh, kept);
  for (void* block : {again, larger, fresh}) releaseKept(block);
}

TEST(Allocator, AsksTheHookOnceForAKeptBlockWhateverTheSlotHolds) {
  // A caller's hook sees each allocation once, as allocate() asks it, whether the kept block serves or not;
  // a size that no block may have is refused before the hook is asked.
  struct Case {
    const char* name;
    size_t kept;  ///< the size of the block in the slot, 0 for none
    size_t size;
    bool grants;
    int asked;
    bool served;  ///< by the kept block
  };
  static int asked;
  static bool grants;
  const auto drainSlot = [] { release(allocateKept(1)); };
  for (const Case c :
       {Case{"empty slot", 0, 50, true, 1, false}, Case{"large enough", 100, 50, true, 1, true},
        Case{"too small", 100, 500, true, 1, false},
        Case{"above the kept sizes", 100, kMaxKeptSize + 1, true, 1, false},
        Case{"refused", 100, 50, false, 1, false},
        Case{"past any block", 100, kMaxBlockSize + 1, true, 0, false}}) {
    SCOPED_TRACE(c.name);
    drainSlot();
    void* const kept = c.kept > 0 ? allocateKept(c.kept) : nullptr;
    if (kept != nullptr) releaseKept(kept, c.kept);
    asked = 0;
    grants = c.grants;
    const ShortageWatch watch;
    tervane_set_allocation_hook([](size_t) {
      ++asked;
      return grants;
    });
    void* const block = allocateKept(c.size);
    tervane_set_allocation_hook(nullptr);
    EXPECT_EQ(asked, c.asked);
    const bool refused = !c.grants || c.size > kMaxBlockSize;
    EXPECT_EQ(block == nullptr, refused);
    EXPECT_EQ(watch.ranOut(), refused);
    EXPECT_EQ(block != nullptr && block == kept, c.served);
    release(block);
  }
  drainSlot();
}

TEST(Allocator, HandsAKeptBlockToOneThreadAtATime) {
  // Each thread fills the whole of each block it is given with its own byte and finds it unchanged before
  // releasing it: a block handed to two threads, or one smaller than asked for, shows as a changed byte or
  // as a write past its end.
  constexpr int kThreads = 4;
  std::vector<int> spoiled(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &spoiled] {
      for (int i = 0; i < 20'000; ++i) {
        const size_t size = 1 + (i * 37 + t * 101) % kMaxKeptSize;
        auto* const block = static_cast<unsigned char*>(allocateKept(size));
        if (block == nullptr) continue;
        std::memset(block, t + 1, size);
        for (int spin = 0; spin < 8; ++spin) std::this_thread::yield();
        for (size_t at = 0; at < size; ++at) spoiled[t] += block[at] != t + 1;
        releaseKept(block);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(spoiled, std::vector<int>(kThreads, 0));
}

TEST(Guard, TurnsAContainersExhaustedMemoryIntoTheGivenResult) {
  const auto sizeOfAVector = [] { return static_cast<int>(std::vector<int>(7).size()); };
  failEachAllocation([&] { return guarded(-2, sizeOfAVector); },
                     [](int result, bool failed) { EXPECT_EQ(result, failed ? -2 : 7); });

  const AllocationFailure failure;
  EXPECT_FALSE(guarded([&] { sizeOfAVector(); }));
}

}  // namespace
}  // namespace tervane::test

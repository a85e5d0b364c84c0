#include "foundation/memory/allocator.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/memory/guard.h"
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

TEST(Guard, TurnsAContainersExhaustedMemoryIntoTheGivenResult) {
  const auto sizeOfAVector = [] { return static_cast<int>(std::vector<int>(7).size()); };
  failEachAllocation([&] { return guarded(-2, sizeOfAVector); },
                     [](int result, bool failed) { EXPECT_EQ(result, failed ? -2 : 7); });

  const AllocationFailure failure;
  EXPECT_FALSE(guarded([&] { sizeOfAVector(); }));
}

}  // namespace
}  // namespace tervane::test

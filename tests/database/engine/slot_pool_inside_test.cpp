#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "database/engine/tree/page_cache.h"
#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

using namespace db;

/// Each slot in use is found by its page and by its place, and lies apart from every other.
void expectSlotsInPlace(const SlotPool<DataSlot>& pool, int32_t pages) {
  ASSERT_EQ(pool.inUse().size(), static_cast<size_t>(pages));
  std::set<const DataSlot*> seen;
  for (int32_t page = 1; page <= pages; ++page) {
    DataSlot* slot = pool.find(page);
    ASSERT_NE(slot, nullptr) << page;
    EXPECT_EQ(slot->page, page);
    EXPECT_EQ(&*pool.inUse()[slot->place], slot) << page;
    EXPECT_EQ(pool.adopted(slot->place, slot->adoption), slot) << page;
    EXPECT_TRUE(seen.insert(slot).second) << page;
    EXPECT_EQ(slot->items.count(), 0);
  }
}

// A pool takes up pages past several blocks of slots, with every allocation that growing makes refused once
// on the way, and is released between rounds: a refused slot changes nothing, and the slots kept serve the
// next round in their places.
TEST(SlotPools, KeepEverySlotInItsPlaceThroughRefusalsAndReleases) {
  SlotPool<DataSlot> pool;
  std::vector<const DataSlot*> kept;
  for (const int32_t pages : {100, 3, 70, 8, 41}) {
    for (int32_t page = 1; page <= pages; ++page) {
      // Refuses the first allocation, then the second and so on, until taking the slot needs none.
      for (int granted = 0;; ++granted) {
        bool refused = false;
        try {
          const AllocationFailure failure(granted, AllocationFailure::kOnlyThatOne);
          pool.spare();
          refused = failure.happened();
        } catch (const std::bad_alloc&) {
          refused = true;
        }
        ASSERT_EQ(pool.inUse().size(), static_cast<size_t>(page - 1));
        if (!refused) break;
      }
      pool.adopt(page);
    }
    expectSlotsInPlace(pool, pages);
    for (size_t i = 0; i < kept.size() && i < pool.inUse().size(); ++i) EXPECT_EQ(&*pool.inUse()[i], kept[i]);
    kept.clear();
    for (size_t i = 0; i < std::min<size_t>(pages, 8); ++i) kept.push_back(&*pool.inUse()[i]);
    pool.release();
    EXPECT_EQ(pool.find(1), nullptr);
  }
}

// Blocks of every size, some larger than a chunk, come aligned and apart, each right behind the one before
// where it fits; a refused chunk changes nothing, and a release starts again at the start of the first chunk.
TEST(SlotArenas, HandOutAlignedBlocksApartAndStartAgainInTheFirstChunk) {
  constexpr size_t kSizes[] = {1,  700,   4104, 168, SlotArena::kChunk, 24, 3 * SlotArena::kChunk,
                               16, 40000, 40000};
  SlotArena arena;
  const uint8_t* first = nullptr;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::pair<uint8_t*, size_t>> taken;
    for (const size_t size : kSizes) {
      void* block = nullptr;
      for (int granted = 0; block == nullptr; ++granted) {
        try {
          const AllocationFailure failure(granted, AllocationFailure::kOnlyThatOne);
          block = arena.take(size);
        } catch (const std::bad_alloc&) {
        }
      }
      taken.emplace_back(static_cast<uint8_t*>(block), size);
      std::memset(block, round, size);
    }
    if (round == 0) first = taken[0].first;
    EXPECT_EQ(taken[0].first, first) << round;
    EXPECT_EQ(taken[1].first, taken[0].first + SlotArena::kAlignment) << round;
    EXPECT_EQ(taken[2].first, taken[1].first + 704) << round;
    EXPECT_EQ(taken[3].first, taken[2].first + 4112) << round;

    std::sort(taken.begin(), taken.end());
    for (size_t i = 0; i < taken.size(); ++i) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(taken[i].first) % SlotArena::kAlignment, 0u) << round << " " << i;
      if (i > 0) {
        EXPECT_LE(taken[i - 1].first + taken[i - 1].second, taken[i].first) << round << " " << i;
      }
    }
    arena.release();
  }
}

}  // namespace
}  // namespace tervane::test

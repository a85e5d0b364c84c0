#include <gtest/gtest.h>

#include <new>
#include <set>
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

}  // namespace
}  // namespace tervane::test

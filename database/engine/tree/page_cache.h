#pragma once

// The root index and the index and data pages in use. For a disk file the cache holds only while the file
// is open. Slots are given up only between two searches, so an operation's pointers to them stay good.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "database/engine/tree/page_items.h"
#include "database/engine/tree/slot_arena.h"
#include "foundation/memory/prefetch.h"

namespace tervane::db {

/// A page's keys as numbers that sort like them, where a key is a numeric id behind a class of at most
/// four bytes. They belong to the items of one version. Those of a data page's usual few dozen records lie
/// in the slot itself, right behind its head, so that they arrive with it; more take a block of their own.
class KeyNumbers {
 public:
  static constexpr size_t kInSlot = 64;

  std::span<const uint64_t> keys() const { return {count_ <= kInSlot ? inSlot_ : more_.data(), count_}; }
  /// Room for `count` numbers, whose values are left to the caller. Can throw std::bad_alloc.
  std::span<uint64_t> resize(size_t count) {
    if (count > kInSlot) more_.resize(count);
    count_ = count;
    return {count <= kInSlot ? inSlot_ : more_.data(), count};
  }
  /// Starts loading the numbers that lie in the slot.
  void prefetchInSlot() const { prefetchBytes(inSlot_, sizeof inSlot_); }

  uint64_t version = 0;
  /// The version of the items whose numbers a page's first use worked out and left in the slot, for the
  /// page's first search to take without working them out again.
  uint64_t measuredVersion = 0;
  bool ascending = false;  ///< as the keys of a sound page are
  /// Where the numbers rise by one step over items that are all as long as the first, that step: then the
  /// item of a number lies where arithmetic puts it. 0 where they do not, or the step passes 32 bits.
  uint32_t evenStep = 0;
  /// Places per unit of number between the first and the last, where they ascend: where an even spread
  /// would put a number. Only a guess follows from it, never a result.
  float spread = 0;

 private:
  size_t count_ = 0;
  std::vector<uint64_t> more_;
  uint64_t inSlot_[kInSlot];
};

struct PageSlot {
  PageSlot() = default;
  /// The items take their first blocks from `arena`.
  explicit PageSlot(SlotArena* arena) : items(arena) {}

  int32_t page = 0;
  /// Where its pool keeps it; a slot stays there for as long as it exists.
  uint32_t place = 0;
  bool dirty = false;
  // Beside the page, so that passing a slot in a bucket costs one line.
  PageSlot* nextInBucket = nullptr;
  /// A number that its pool gives no other slot, each time the slot takes up a page; 0 while it holds none.
  uint64_t adoption = 0;
  PageItems items;
  mutable KeyNumbers keyNumbers;  ///< taken by a search while the page is clean
};

/// The slot that held an index entry's child page when a search last went there, by its place in its pool
/// and its adoption, so that a slot given up or taken by another page since is told apart surely.
struct ChildSlot {
  uint32_t place = 0;
  /// Where a search found the child's items even (see KeyNumbers::evenStep): how many there are, each
  /// `length` bytes long from `objects` on, the first key's number and their step, for the items of
  /// `evenVersion`. A fetch goes from these straight to the object, and reads it only once the slot is
  /// found to hold those items still; `objects` is only ever asked for ahead, never read through.
  int32_t count = 0;
  uint64_t adoption = 0;     ///< 0 where no search went yet
  uint64_t evenVersion = 0;  ///< 0 where nothing is noted
  const uint8_t* objects = nullptr;
  uint64_t first = 0;
  uint32_t step = 0;
  int32_t length = 0;
};

/// The slots of an index page's children, for the items of one version. Noted by searches of clean pages.
struct ChildSlots {
  uint64_t version = 0;
  std::vector<ChildSlot> entries;
};

struct zbase_indexslottype : PageSlot {
  using PageSlot::PageSlot;
  mutable ChildSlots children;
};
struct zbase_dataslottype : PageSlot {
  using PageSlot::PageSlot;
  /// The version of the items while their keys ascend strictly, as the page's were when it came in; any
  /// other version tells nothing of their order. A step trusts it only from a place whose version is this
  /// one: every change of the items gives them a version never used before.
  uint64_t ascendingVersion = 0;
};
using IndexSlot = zbase_indexslottype;
using DataSlot = zbase_dataslottype;

/// The way from the root index to a record object.
struct Position {
  int rootEntry = 0;
  IndexSlot* index = nullptr;
  int indexEntry = 0;
  DataSlot* data = nullptr;
  int object = 0;

  bool valid() const { return data != nullptr; }
};

/// Slots by page number. Those given up keep their memory for the next page until the pool is released.
/// The slots and their items' first blocks come from the pool's arena, so that a page's slot, bytes and
/// ends lie side by side and the heap is asked for a chunk of many pages' at a time.
template <class Slot>
class SlotPool {
  /// A slot's memory belongs to the arena.
  struct Destroy {
    void operator()(Slot* slot) const { slot->~Slot(); }
  };
  using Owned = std::unique_ptr<Slot, Destroy>;
  static_assert(alignof(Slot) <= SlotArena::kAlignment, "a slot lies where the arena puts it");

 public:
  SlotPool() = default;
  // The slots point to the arena.
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  std::span<const Owned> inUse() const { return {slots_.data(), used_}; }

  /// The slot at `place` if it still holds the page that it took up with `adoption`, else null.
  /// `withNumbers` asks for a data slot's numbers too, for the search that follows.
  Slot* adopted(uint32_t place, uint64_t adoption, bool withNumbers = true) const {
    if (place >= used_) return nullptr;
    Slot* slot = slots_[place].get();
    // As in find(): the numbers come along while the slot is checked.
    if (std::is_same_v<Slot, DataSlot> && withNumbers) slot->keyNumbers.prefetchInSlot();
    return slot->adoption == adoption && adoption != 0 ? slot : nullptr;
  }

  Slot* find(int32_t page) const {
    PageSlot* slot = buckets_[bucketOf(page)];
    // A search of the data page found follows at once; its numbers come along while the slot is checked.
    // The few index pages stay in the processor's caches, and their numbers do not fit in the slot.
    if (std::is_same_v<Slot, DataSlot> && slot != nullptr) slot->keyNumbers.prefetchInSlot();
    while (slot != nullptr && slot->page != page) slot = slot->nextInBucket;
    return static_cast<Slot*>(slot);
  }

  /// The empty slot that adopt() will take next, or `ahead` calls later. Can throw std::bad_alloc.
  Slot& spare(size_t ahead = 0) {
    while (used_ + ahead >= slots_.size()) {
      // Room first, so that the slot's memory is taken only where it can be kept.
      if (slots_.size() == slots_.capacity()) slots_.reserve(std::max<size_t>(16, 2 * slots_.capacity()));
      slots_.push_back(Owned(new (arena_.take(sizeof(Slot))) Slot(&arena_)));
      slots_.back()->place = static_cast<uint32_t>(slots_.size() - 1);
    }
    Slot& slot = *slots_[used_ + ahead];
    slot.items.clear();
    return slot;
  }

  Slot& adopt(int32_t page) {
    Slot& slot = *slots_[used_++];
    slot.page = page;
    slot.dirty = false;
    slot.adoption = ++adoptions_;
    slot.nextInBucket = std::exchange(buckets_[bucketOf(page)], &slot);
    return slot;
  }

  /// For a page that was freed.
  void forget(Slot& slot) {
    PageSlot** link = &buckets_[bucketOf(slot.page)];
    while (*link != nullptr && *link != &slot) link = &(*link)->nextInBucket;
    if (*link != nullptr) *link = slot.nextInBucket;
    slot.dirty = false;
    slot.adoption = 0;
  }

  void clear() {
    for (const auto& slot : inUse()) {
      buckets_[bucketOf(slot->page)] = nullptr;
      slot->adoption = 0;
    }
    used_ = 0;
  }

  /// Also ends every slot and returns their memory, but for the arena's first chunk.
  void release() {
    clear();
    slots_.clear();
    arena_.release();
  }

 private:
  // Pages are mostly numbered in a row, so more buckets than a full cache of 4 KiB pages has slots (some
  // 2,730) give each page of such a cache a bucket of its own.
  static constexpr size_t kBuckets = 4096;
  static size_t bucketOf(int32_t page) { return static_cast<uint32_t>(page) % kBuckets; }

  SlotArena arena_;  // ahead of the slots, which end first
  std::vector<Owned> slots_;
  size_t used_ = 0;
  uint64_t adoptions_ = 0;
  std::array<PageSlot*, kBuckets> buckets_ = {};
};

struct PageCache {
  IndexSlot root;
  SlotPool<IndexSlot> indexSlots;
  SlotPool<DataSlot> dataSlots;
};

}  // namespace tervane::db

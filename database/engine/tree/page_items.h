#pragma once

#include <cstdint>
#include <vector>

#include "database/engine/tree/page_bytes.h"
#include "database/engine/tree/slot_arena.h"
#include "foundation/io/bytes.h"
#include "foundation/memory/prefetch.h"

namespace tervane::db {

/// The items of a page, record objects or index entries, packed as the file stores them. They may outgrow
/// the page until it is split. Within the reserved room no member allocates; beyond it they can throw.
/// Items made with an arena take their first block of ends from it, and the first block of bytes where a
/// page is read into them (reserveForPage()); they must not outlive its release. Growth past those blocks,
/// and bytes that a save builds, come from the heap, so that a page that grows leaves little behind.
class PageItems {
 public:
  PageItems() = default;
  explicit PageItems(SlotArena* arena) : ends_(FirstFromArena<int32_t>(arena)), arena_(arena) {}
  // A version belongs to one object's items.
  PageItems(const PageItems&) = delete;
  PageItems& operator=(const PageItems&) = delete;

  int count() const { return static_cast<int>(ends_.size()); }
  /// Changes whenever the items do, and never comes back.
  uint64_t version() const { return version_; }
  int size() const { return static_cast<int>(bytes_.size()); }
  ByteView bytes() const { return {bytes_.data(), bytes_.size()}; }

  /// The bytes that the first `index` items take up.
  int offset(int index) const { return index == 0 ? 0 : ends_[index - 1]; }
  ByteView operator[](int index) const {
    const int start = offset(index);
    return {bytes_.data() + start, static_cast<size_t>(ends_[index] - start)};
  }

  /// Starts loading where the items lie, ahead of a search that ends on one of them.
  void prefetchEnds() const { prefetchBytes(ends_.data(), ends_.size() * sizeof(int32_t)); }

  /// Where a page of `pageSize` bytes with a head of `head` bytes can be read so that its items land where
  /// append() takes them without a copy; null unless the items are empty and have room for the page.
  uint8_t* pageRoom(int head, int pageSize);

  void clear();
  /// Room for this many bytes and items in all.
  void reserve(int bytes, int items);
  /// reserve(pageSize, 0) for a page about to be read in, from the arena where the items have one.
  void reserveForPage(int pageSize);

  /// Appends stored items; `lengthOf(the bytes from an item on)` gives its length, or a failure below 1,
  /// which is returned. Items read into pageRoom() stay where they are.
  template <class LengthOf>
  int append(ByteView stored, LengthOf&& lengthOf) {
    changed();
    const int start = size();
    bytes_.append(stored.data(), stored.size());
    // Read where they now lie: `stored` may have been the room that they were moved out of.
    const ByteView appended = bytes().subspan(start);
    for (size_t done = 0; done < appended.size();) {
      const int length = lengthOf(appended.subspan(done));
      if (length < 1) return length;
      done += length;
      ends_.push_back(start + static_cast<int>(done));
    }
    return 0;
  }

  /// Appends stored items that were measured already: the `count` ends at `ends` are counted from the
  /// start of `stored`, and the last is its size. Items read into pageRoom() stay where they are.
  void appendMeasured(ByteView stored, const int32_t* ends, int count);

  /// Both give the place for the item's bytes; resize() keeps none of the old ones.
  uint8_t* insertAt(int index, int length);
  uint8_t* resize(int index, int length);
  void deleteAt(int index);

  /// Moves the first `count` items of `source` to the end.
  void takeLeading(PageItems& source, int count);
  /// Moves all items of `source` to the front.
  void takeInFront(PageItems& source);

 private:
  void changed();
  void shiftEnds(int from, int by);

  PageBytes bytes_;
  std::vector<int32_t, FirstFromArena<int32_t>> ends_;
  uint64_t version_ = 0;
  SlotArena* arena_ = nullptr;
};

}  // namespace tervane::db

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "database/engine/tree/page_bytes.h"
#include "foundation/io/bytes.h"
#include "foundation/memory/prefetch.h"

namespace tervane::db {

/// Where each of a page's items ends. Those of a page's usual few dozen items lie in the room that the
/// block of its bytes keeps for them, so that they arrive with the bytes; more take a block of their own,
/// which grows as a vector's does and is kept, as a vector's is, when they are cleared. Growing can throw
/// std::bad_alloc and then changes nothing; nothing else allocates.
class ItemEnds {
 public:
  ItemEnds() = default;
  ~ItemEnds();
  ItemEnds(const ItemEnds&) = delete;
  ItemEnds& operator=(const ItemEnds&) = delete;

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  const int32_t* data() const { return ends_; }
  int32_t* data() { return ends_; }
  int32_t operator[](size_t index) const { return ends_[index]; }
  std::span<int32_t> all() { return {ends_, size_}; }

  /// The room for PageBytes::kEndsRoom ends in the bytes' block, null while there is none, which these
  /// ends take while they have no block of their own. It holds the ends as they were in the room before.
  void useRoom(int32_t* room) {
    if (own_) return;
    ends_ = room;
    capacity_ = room == nullptr ? 0 : PageBytes::kEndsRoom;
  }

  void clear() { size_ = 0; }
  void reserve(size_t capacity);
  void push_back(int32_t end) {
    if (size_ == capacity_) regrow(grownCapacity(1), size_, 0);
    ends_[size_++] = end;
  }
  /// Inserts the `count` ends at `from`, which lie outside these ends, in front of the one at `at`.
  void insert(size_t at, const int32_t* from, size_t count);
  void insert(size_t at, int32_t end) { insert(at, &end, 1); }
  /// `at + count` lies within the ends.
  void erase(size_t at, size_t count);

 private:
  size_t grownCapacity(size_t count) const;
  /// Moves the ends to a block of their own for `capacity`, with a gap of `gap` ends at `at`.
  void regrow(size_t capacity, size_t at, size_t gap);

  int32_t* ends_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  bool own_ = false;  ///< whether `ends_` is a block of their own
};

/// The items of a page, record objects or index entries, packed as the file stores them. They may outgrow
/// the page until it is split. Within the reserved room no member allocates; beyond it they can throw.
class PageItems {
 public:
  PageItems() = default;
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

  /// Appends stored items; `lengthOf(the bytes from an item on)` gives its length, or a failure below 1,
  /// which is returned. Items read into pageRoom() stay where they are.
  template <class LengthOf>
  int append(ByteView stored, LengthOf&& lengthOf) {
    changed();
    const int start = size();
    bytes_.append(stored.data(), stored.size());
    ends_.useRoom(bytes_.endsRoom());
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
  ItemEnds ends_;
  uint64_t version_ = 0;
};

}  // namespace tervane::db

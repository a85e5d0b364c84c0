#pragma once

// Passing over the attribute items of a record, for the reads that every fetched record meets. Sound items of
// built-in types are read here, in the caller's code, the first few from where the fetch noted them; every
// other item goes to the full reader of attributes.h, which judges and reports it. Nothing here throws.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <utility>

#include "database/dictionary/type_table.h"
#include "database/engine/records/attributes.h"

namespace tervane::db {

inline constexpr int kItemIdSize = 2;

/// The head of a built-in item, as far as passing over it or describing it needs.
struct BuiltInHead {
  int16_t type;
  int16_t size;
  int32_t count;
  int64_t headLength;
  int64_t length;  ///< with the head
};

/// Reads the head of the item that `start` begins, of `available` bytes; false where the item is damaged or
/// of a type whose size the dictionary keeps, for attItemInfo() to judge and report.
inline bool readBuiltInHead(const uint8_t* start, int64_t available, bool isZb4, BuiltInHead& head) {
  if (available < kItemIdSize) return false;
  const auto storedId = loadUnaligned<int16_t>(start);
  const int16_t attId = absoluteId(storedId);
  // Above the types, an id's run of fifty tells its type.
  if (attId < kFirstAttributeId) return false;
  const int range = attId % kFirstAttributeId / kIdsPerRange;
  const int16_t size = kBuiltInSizeOfRange[range];
  if (size == 0) return false;
  const int16_t type = kTypeOfRange[range];
  int64_t headLength = kItemIdSize;
  int32_t count = 1;
  if (storedId < 0 || type == ty_string) {
    const int64_t countSize = isZb4 ? sizeof(int32_t) : sizeof(int16_t);
    if (available < headLength + countSize) return false;
    count = isZb4 ? loadUnaligned<int32_t>(start + headLength) : loadUnaligned<int16_t>(start + headLength);
    headLength += countSize;
  }
  const int64_t valuesLength = int64_t{size} * count;
  if (count < 1 || valuesLength > available - headLength) return false;
  head = {type, size, count, headLength, headLength + valuesLength};
  return true;
}

/// The item of a sound built-in head that `start` begins.
inline zbase_attiteminfotype builtInItem(const uint8_t* start, const BuiltInHead& head) {
  const auto valuesLength = static_cast<size_t>(head.length - head.headLength);
  return {absoluteId(loadUnaligned<int16_t>(start)),
          head.type,
          head.size,
          head.count,
          static_cast<int32_t>(head.length),
          ByteView(start + head.headLength, valuesLength)};
}

/// What readBuiltInHead() makes of each stored id, indexed by its 16 bits: 0 for an item of no built-in type;
/// else the item size, with kCounted where a count follows the id and kString for a string.
struct StoredIdKind {
  static constexpr uint8_t kSizeMask = 0x1F;
  static constexpr uint8_t kCounted = 0x40;
  static constexpr uint8_t kString = 0x80;
};
extern const std::array<uint8_t, 0x10000> kKindOfStoredId;
static_assert(builtInSize(ty_uuid) <= StoredIdKind::kSizeMask);

inline uint8_t kindOfStoredId(int16_t storedId) { return kKindOfStoredId[static_cast<uint16_t>(storedId)]; }

/// The head of an item that indexItems() found sound, of `length` bytes with its head.
inline BuiltInHead indexedHead(const uint8_t* start, int64_t length, bool isZb4) {
  const auto storedId = loadUnaligned<int16_t>(start);
  const int range = absoluteId(storedId) % kFirstAttributeId / kIdsPerRange;
  const int16_t type = kTypeOfRange[range];
  const int16_t size = kBuiltInSizeOfRange[range];
  if ((kindOfStoredId(storedId) & StoredIdKind::kCounted) == 0) return {type, size, 1, kItemIdSize, length};
  const int32_t count =
      isZb4 ? loadUnaligned<int32_t>(start + kItemIdSize) : loadUnaligned<int16_t>(start + kItemIdSize);
  const int64_t countSize = isZb4 ? sizeof(int32_t) : sizeof(int16_t);
  return {type, size, count, kItemIdSize + countSize, length};
}

/// Looks `wanted`, an absolute id, up among the items that the record's index notes, for a file of this
/// format: true with the item's `start` and `head`; else false with the offset from which a walk for it goes
/// on, past the items noted, in `resume`.
inline bool findIndexed(const RecordBytes& data, bool isZb4, int16_t wanted, const uint8_t*& start,
                        BuiltInHead& head, int64_t& resume) {
  resume = 0;
  const ItemIndex index = data.index();
  if (!index.serves(isZb4)) return false;
  const int count = index.count();
  for (int item = 0; item < count; ++item) {
    const uint8_t* const itemStart = data.data() + index.start(item);
    if (absoluteId(loadUnaligned<int16_t>(itemStart)) == wanted) {
      start = itemStart;
      head = indexedHead(itemStart, index.ends[item] - index.start(item), isZb4);
      return true;
    }
  }
  resume = index.start(count);
  return false;
}

/// indexItems() for a file of one format, so that the count's size and the state are constants.
template <bool kZb4>
[[gnu::always_inline]] inline void indexItemsAs(RecordBytes& data) {
  const uint8_t* const bytes = std::as_const(data).data();
  // An item is noted where it ends within the bytes and within what 16 bits can note: one bound for both.
  const int64_t limit = std::min<int64_t>(std::ssize(data), UINT16_MAX);
  constexpr int64_t kCountSize = kZb4 ? sizeof(int32_t) : sizeof(int16_t);
  int64_t at = 0;
  ItemIndex index;
  // Notes the item at `at` and passes over it, where it is sound; written out for each of the three.
  const auto noteItem = [&](int item) {
    if (at + kItemIdSize > limit) return false;
    const uint8_t* const start = bytes + at;
    const uint8_t kind = kindOfStoredId(loadUnaligned<int16_t>(start));
    // No built-in type has items of no size, so the kind of any other id is 0.
    const int64_t itemSize = kind & StoredIdKind::kSizeMask;
    if (itemSize == 0) return false;
    int64_t end = at + kItemIdSize + itemSize;
    if ((kind & StoredIdKind::kCounted) != 0) {
      if (at + kItemIdSize + kCountSize > limit) return false;
      const int32_t count =
          kZb4 ? loadUnaligned<int32_t>(start + kItemIdSize) : loadUnaligned<int16_t>(start + kItemIdSize);
      if (count < 1) return false;
      end = at + kItemIdSize + kCountSize + itemSize * count;
    }
    if (end > limit) return false;
    at = end;
    index.ends[item] = static_cast<uint16_t>(end);
    return true;
  };
  const int count = !noteItem(0) ? 0 : !noteItem(1) ? 1 : !noteItem(2) ? 2 : 3;
  static_assert(ItemIndex::kMostItems == 3);
  index.state =
      static_cast<uint8_t>((kZb4 ? ItemIndex::kBuilt | ItemIndex::kZb4 : ItemIndex::kBuilt) | count);
  data.setIndex(index);
}

/// Notes where the leading sound built-in items of `data` end, as a file of this format reads them, for the
/// reads that follow: the items that readBuiltInHead() takes, judged as it judges them. Reports nothing: an
/// item that it does not note is judged where a read meets it.
[[gnu::always_inline]] inline void indexItems(RecordBytes& data, bool isZb4) {
  if (isZb4) return indexItemsAs<true>(data);
  indexItemsAs<false>(data);
}

/// Where the item of an id lies among those that the index notes: the offsets at which it starts and ends,
/// and its id as stored; an end of 0 where the index notes none of that id.
struct IndexedItem {
  int64_t start;
  int64_t end;
  int16_t storedId;
};

/// Whether an item's stored id is either form of `attId`, as absoluteId() tells them: the id itself or its
/// negative, in 16 bits, so that the lowest id has one form.
inline bool isEitherForm(int16_t storedId, int16_t attId) {
  return storedId == attId || static_cast<int16_t>(storedId + attId) == 0;
}

/// Which of the items that the index notes for a file of this format is one of `attId`, in either form: its
/// place among them, or -1. Every read of a fetched record comes here first, so each part of the note is
/// read only where it is needed, which leaves the caller's registers free: past the items noted, the ends
/// are 0.
inline int findNoted(const RecordBytes& data, bool isZb4, int16_t attId) {
  if (ItemIndex::countFor(data.indexState(), isZb4) < 1) return -1;
  const uint8_t* const bytes = data.data();
  if (isEitherForm(loadUnaligned<int16_t>(bytes), attId)) return 0;
  // The fences keep the compiler from loading every end at once, which would take registers that the caller
  // must then save, on the way that finds the first item as on every other.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (data.indexEnd(1) == 0) return -1;
  if (isEitherForm(loadUnaligned<int16_t>(bytes + data.indexEnd(0)), attId)) return 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (data.indexEnd(2) == 0) return -1;
  if (isEitherForm(loadUnaligned<int16_t>(bytes + data.indexEnd(1)), attId)) return 2;
  return -1;
}

/// Looks `wanted` up among the items that the index notes for a file of this format.
inline IndexedItem lookUpIndexed(const RecordBytes& data, bool isZb4, int16_t wanted) {
  const int item = findNoted(data, isZb4, wanted);
  if (item < 0) return {0, 0, 0};
  const int64_t start = item == 0 ? 0 : data.indexEnd(item - 1);
  return {start, data.indexEnd(item), loadUnaligned<int16_t>(data.data() + start)};
}

/// The values of an item that the index notes.
struct IndexedValues {
  ByteView values;
  int32_t count;
  bool isString;
};

/// Looks `wanted`, an absolute id, up among the items that the index notes, for a file of this format; false
/// where it notes none of that id, or none at all.
inline bool findIndexedValues(const RecordBytes& data, bool isZb4, int16_t wanted, IndexedValues& found) {
  const IndexedItem item = lookUpIndexed(data, isZb4, wanted);
  if (item.end == 0) return false;
  const uint8_t* const start = data.data() + item.start;
  const uint8_t kind = kindOfStoredId(item.storedId);
  int64_t headLength = kItemIdSize;
  int32_t itemCount = 1;
  if ((kind & StoredIdKind::kCounted) != 0) {
    itemCount =
        isZb4 ? loadUnaligned<int32_t>(start + kItemIdSize) : loadUnaligned<int16_t>(start + kItemIdSize);
    headLength += isZb4 ? sizeof(int32_t) : sizeof(int16_t);
  }
  found = {ByteView(start + headLength, static_cast<size_t>(item.end - item.start - headLength)), itemCount,
           (kind & StoredIdKind::kString) != 0};
  return true;
}

enum class BuiltInSearch { kFound, kAbsent, kOtherItem };

/// Walks the sound built-in items for `attId`: kFound with the item's `start` and `head`; kAbsent where the
/// items end, as attGet() would find, before one of another kind; or kOtherItem at the first item of another
/// kind, which only attGet() may judge. Reports nothing.
inline BuiltInSearch findBuiltIn(const Record& record, bool isZb4, int16_t attId, const uint8_t*& start,
                                 BuiltInHead& head) {
  const int16_t wanted = absoluteId(attId);
  int64_t resume = 0;
  if (findIndexed(record.data, isZb4, wanted, start, head, resume)) return BuiltInSearch::kFound;
  const uint8_t* at = record.data.data() + resume;
  const uint8_t* const end = record.data.data() + record.data.size();
  while (end - at >= kItemIdSize) {
    const auto storedId = loadUnaligned<int16_t>(at);
    if (storedId == 0) break;
    if (!readBuiltInHead(at, end - at, isZb4, head)) return BuiltInSearch::kOtherItem;
    if (absoluteId(storedId) == wanted) {
      start = at;
      return BuiltInSearch::kFound;
    }
    at += head.length;
  }
  return BuiltInSearch::kAbsent;
}

}  // namespace tervane::db

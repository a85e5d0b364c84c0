#include "database/engine/tree/balancing.h"

#include <algorithm>

#include "database/engine/pages/page_io.h"
#include "database/engine/tree/data_page.h"
#include "database/engine/tree/index_page.h"
#include "database/engine/tree/search.h"
#include "database/engine/tree/slots.h"
#include "database/failure.h"

namespace tervane::db {
namespace {

int halfPage(const FileHandle& file) { return file.header.pageSize / 2; }

bool isLastEntry(const PageSlot& slot, int entry) { return entry == slot.items.count() - 1; }

/// How many leading items an overfull page gives to a page in front that uses `receiverBytes`: enough for
/// the rest to fit, and more while that evens them out. 0 when the receiver has no room for enough.
int itemsToShed(const PageSlot& full, int receiverBytes, int pageSize) {
  const auto restWithout = [&](int count) { return bytesNeeded(full) - full.items.offset(count); };
  int count = 0;
  for (; count + 1 < full.items.count(); ++count) {
    const int received = receiverBytes + full.items.offset(count + 1);
    if (received > pageSize || (restWithout(count) <= pageSize && restWithout(count + 1) < received)) break;
  }
  return restWithout(count) <= pageSize ? count : 0;
}

/// How many leading items a thin page takes from the next without becoming the larger of the two.
int itemsToBorrow(const PageSlot& thin, const PageSlot& next) {
  int count = 0;
  for (; count + 1 < next.items.count(); ++count) {
    const int moved = next.items.offset(count + 1);
    if (bytesNeeded(thin) + moved > bytesNeeded(next) - moved) break;
  }
  return count;
}

/// How many leading entries of an overfull index page go to a new one.
int entriesForNewPage(const PageSlot& full, int pageSize) {
  constexpr int kFewestToTakeFrom = 3;
  const auto restWithout = [&](int count) { return bytesNeeded(full) - full.items.offset(count); };
  int count = 0;
  for (; count + 1 < full.items.count(); ++count) {
    const int received = kPageHeadSize + full.items.offset(count + 1);
    if (received > pageSize) break;
    const bool evenEnough =
        restWithout(count + 1) < received || full.items.count() - count < kFewestToTakeFrom;
    if (restWithout(count) < pageSize && evenEnough) break;
  }
  return count;
}

void moveLeading(PageSlot& target, PageSlot& source, int count) {
  target.items.takeLeading(source.items, count);
  target.dirty = source.dirty = true;
}

void moveAllInFront(PageSlot& target, PageSlot& source) {
  target.items.takeInFront(source.items);
  target.dirty = true;
}

/// A new page in front of `full` with `count` of its items.
template <class Slot>
Status splitOff(FileHandle& file, SlotPool<Slot>& pool, Slot& full, int count, Slot*& fresh) {
  if (count == 0) return zb_report_error(kUnclassified);
  pool.spare();
  const int32_t page = allocPage(file);
  if (page < 0) return static_cast<Status>(page);
  fresh = &pool.adopt(page);
  moveLeading(*fresh, full, count);
  return kOk;
}

template <class Slot>
Status removePage(FileHandle& file, SlotPool<Slot>& pool, Slot& slot, IndexSlot& parent, int entry) {
  pool.forget(slot);
  parent.items.deleteAt(entry);
  parent.dirty = true;
  return freePage(file, slot.page);
}

void updateRootKey(FileHandle& file, int rootEntry, const IndexSlot& index) {
  updateAt(file.cache.root, file.header, rootEntry, lastEntryKey(index, file.header));
}

Status splitIndexPage(FileHandle& file, const Position& at) {
  const FileHeader& header = file.header;
  IndexSlot& root = file.cache.root;
  IndexSlot* fresh = nullptr;
  const int count = entriesForNewPage(*at.index, header.pageSize);
  if (const Status status = splitOff(file, file.cache.indexSlots, *at.index, count, fresh)) return status;

  const ByteView key = lastEntryKey(*fresh, header);
  if (!header.isZb4() && bytesNeeded(root) + entryLength(header, key) > header.pageSize)
    return failDirectly(file, kFileFull, WIDE("(Append root index)"));
  insertEntry(root, header, at.rootEntry, key, fresh->page);
  return kOk;
}

Status balanceIndexPage(FileHandle& file, const Position& at) {
  const int pageSize = file.header.pageSize;
  if (bytesNeeded(*at.index) <= pageSize) return kOk;
  if (at.rootEntry > 0) {
    IndexSlot* previous = nullptr;
    if (const Status status = loadIndexBeside(file, at, -1, previous)) return status;
    if (const int count = itemsToShed(*at.index, bytesNeeded(*previous), pageSize)) {
      moveLeading(*previous, *at.index, count);
      updateRootKey(file, at.rootEntry - 1, *previous);
      return kOk;
    }
  }
  return splitIndexPage(file, at);
}

Status removeIndexPage(FileHandle& file, const Position& at) {
  return removePage(file, file.cache.indexSlots, *at.index, file.cache.root, at.rootEntry);
}

Status mergeIndexPage(FileHandle& file, const Position& at) {
  IndexSlot& index = *at.index;
  if (bytesNeeded(index) > halfPage(file) || isLastEntry(file.cache.root, at.rootEntry)) return kOk;
  IndexSlot* next = nullptr;
  if (const Status status = loadIndexBeside(file, at, 1, next)) return status;
  if (index.items.size() + bytesNeeded(*next) <= file.header.pageSize) {
    moveAllInFront(*next, index);
    return removeIndexPage(file, at);
  }
  if (const int count = itemsToBorrow(index, *next)) {
    moveLeading(index, *next, count);
    updateRootKey(file, at.rootEntry, index);
  }
  return kOk;
}

Status removeDataPage(FileHandle& file, const Position& at) {
  const bool wasLast = isLastEntry(*at.index, at.indexEntry);
  if (const Status status = removePage(file, file.cache.dataSlots, *at.data, *at.index, at.indexEntry))
    return status;
  if (at.index->items.count() == 0) return removeIndexPage(file, at);
  if (wasLast) updateRootKey(file, at.rootEntry, *at.index);
  return mergeIndexPage(file, at);
}

Status prepareDataPages(FileHandle& file, const Position& at) {
  Position previous = at;
  Position next = at;
  if (const Status status = prevDataPage(file, previous); status < 0) return status;
  if (const Status status = nextDataPage(file, next); status < 0) return status;
  const int items =
      at.data->items.count() + std::max(previous.data->items.count(), next.data->items.count()) + 1;
  for (DataSlot* slot : {previous.data, at.data, next.data, &file.cache.dataSlots.spare()})
    slot->items.reserve(file.header.pageSize, items);
  return kOk;
}

/// A key can change in the index page before this one, which may then shed entries to the one before that.
Status prepareIndexPages(FileHandle& file, const Position& at) {
  constexpr int kShortestEntry = 3;
  constexpr int kMostGrowth = 4 * kMaxEntryLength;
  PageCache& cache = file.cache;
  const int bytes = file.header.pageSize + kMostGrowth;
  const int last = std::min(at.rootEntry + 1, cache.root.items.count() - 1);
  for (int entry = std::max(at.rootEntry - 2, 0); entry <= last; ++entry) {
    IndexSlot* slot = nullptr;
    if (const Status status = loadIndexPage(file, entryPage(cache.root, file.header, entry), slot))
      return status;
    slot->items.reserve(bytes, bytes / kShortestEntry);
  }
  for (int i = 0; i < kMaxPagesFromBalancing; ++i)
    cache.indexSlots.spare(i).items.reserve(bytes, bytes / kShortestEntry);
  cache.root.items.reserve(cache.root.items.size() + 2 * kMostGrowth,
                           cache.root.items.count() + kMaxPagesFromBalancing);
  return kOk;
}

}  // namespace

Status prepareBalancing(FileHandle& file, const Position& at) {
  if (const Status status = prepareDataPages(file, at)) return status;
  return prepareIndexPages(file, at);
}

Status updateIndexKey(FileHandle& file, const Position& at) {
  updateAt(*at.index, file.header, at.indexEntry, lastObjKey(*at.data, file.header));
  if (isLastEntry(*at.index, at.indexEntry)) updateRootKey(file, at.rootEntry, *at.index);
  return balanceIndexPage(file, at);
}

Status splitDataPage(FileHandle& file, const Position& at) {
  const FileHeader& header = file.header;
  Position previous = at;
  const Status hasPrevious = prevDataPage(file, previous);
  if (hasPrevious < 0) return hasPrevious;
  if (const int count =
          hasPrevious ? itemsToShed(*at.data, bytesNeeded(*previous.data), header.pageSize) : 0) {
    moveLeading(*previous.data, *at.data, count);
    return updateIndexKey(file, previous);
  }

  DataSlot* fresh = nullptr;
  const int count = itemsToShed(*at.data, kPageHeadSize, header.pageSize);
  if (const Status status = splitOff(file, file.cache.dataSlots, *at.data, count, fresh)) return status;
  insertEntry(*at.index, header, at.indexEntry, lastObjKey(*fresh, header), fresh->page);
  return balanceIndexPage(file, at);
}

Status mergeDataPage(FileHandle& file, const Position& at) {
  if (at.data->items.count() == 0) return removeDataPage(file, at);
  Position next = at;
  if (const Status hasNext = nextDataPage(file, next); hasNext <= 0) return hasNext;
  if (at.data->items.size() + bytesNeeded(*next.data) <= file.header.pageSize) {
    moveAllInFront(*next.data, *at.data);
    return removeDataPage(file, at);
  }
  const int count = itemsToBorrow(*at.data, *next.data);
  if (count == 0) return kOk;
  moveLeading(*at.data, *next.data, count);
  return updateIndexKey(file, at);
}

}  // namespace tervane::db

#pragma once

// The entries of the root index and of index pages: the highest key below a child page, and that page.
// Keys here are sorted parts. Changing a slot marks it dirty, and can throw beyond its reserved room.

#include "database/engine/pages/page_format.h"
#include "database/engine/tree/key.h"
#include "database/engine/tree/key_numbers.h"
#include "database/engine/tree/page_cache.h"

namespace tervane::db {

inline constexpr int kMaxEntryLength = kMaxStoredIdLength + sizeof(int32_t);

inline int entryLength(const FileHeader& header, ByteView key) {
  return static_cast<int>(key.size()) + pageNumberSize(header);
}

inline ByteView entryKey(const IndexSlot& slot, const FileHeader& header, int entry) {
  const ByteView bytes = slot.items[entry];
  return bytes.first(bytes.size() - pageNumberSize(header));
}

inline int32_t entryPage(const IndexSlot& slot, const FileHeader& header, int entry) {
  const ByteView key = entryKey(slot, header, entry);
  return loadPageNumber(header, key.data() + key.size());
}

inline ByteView lastEntryKey(const IndexSlot& slot, const FileHeader& header) {
  return entryKey(slot, header, slot.items.count() - 1);
}

/// findIndex() where the slot's keys have no numbers yet or the search ends beyond its entries.
int findIndexByKeys(const IndexSlot& slot, const FileHeader& header, const SoughtKey& sought);

/// The entry whose child is the only one that can hold the key, or -38. Every fetch searches two index
/// levels, mostly by the numbers taken before, so that search is inline.
[[gnu::always_inline]] inline int findIndex(const IndexSlot& slot, const FileHeader& header,
                                            const SoughtKey& sought) {
  if (const std::span<const uint64_t> numbers = takenKeyNumbers(slot); !numbers.empty())
    if (const int entry = firstNumberNotBelow(slot, numbers, sought.number); entry < slot.items.count())
      return entry;
  return findIndexByKeys(slot, header, sought);
}

void insertEntry(IndexSlot& slot, const FileHeader& header, int entry, ByteView key, int32_t page);
/// Gives an entry another key.
void updateAt(IndexSlot& slot, const FileHeader& header, int entry, ByteView key);

/// Appends the entries of an index or root page; `nextPage` is below 1 unless a root page has a successor.
Status indexPageRead(IndexSlot& slot, const FileHeader& header, const uint8_t* page, int32_t& nextPage);

/// The entries from `first` on that fit into one root page of Zb4.
int entriesInRootPage(const IndexSlot& root, const FileHeader& header, int first);

}  // namespace tervane::db

#pragma once

// Moving index and data pages between the file and the cache. Reading can throw std::bad_alloc; writing
// allocates nothing, so a flush cannot run out of memory.

#include "database/engine/file/file_handle.h"
#include "database/engine/pages/page_format.h"

namespace tervane::db {

/// The bytes that a slot would take up as one page.
inline int bytesNeeded(const PageSlot& slot) { return kPageHeadSize + slot.items.size(); }

/// Reads the root index: one page in Zb3, a chain in Zb4.
Status readRootpage(FileHandle& file);

/// Find the page in the cache or read it.
Status loadIndexPage(FileHandle& file, int32_t page, IndexSlot*& slot);
Status loadDataPage(FileHandle& file, int32_t page, DataSlot*& slot);
/// loadDataPage() for a search of the page, which takes the numbers of its keys as the page is checked.
Status loadDataPageToSearch(FileHandle& file, int32_t page, DataSlot*& slot);

/// Writes the root index, then the index pages, then the data pages.
Status writeDirtyPages(FileHandle& file);

/// About what the slots of one kind may take up, and what a slot costs beside its page.
inline constexpr size_t kCacheBytes = 12 << 20;
inline constexpr size_t kSlotOverhead = 512;

template <class Slot>
bool slotsFit(const FileHandle& file, const SlotPool<Slot>& pool) {
  return pool.inUse().size() * (file.header.pageSize + kSlotOverhead) <= kCacheBytes;
}

/// trimCache() where either kind of slot has grown too large.
Status trimFullCache(FileHandle& file);

/// Writes out and gives up the slots of a cache that has grown too large, and the position with them. The
/// root is left alone: writing it can take pages, and when that happens decides the file's bytes. Every
/// fetch and step asks this first, so the test of the sizes is inline.
inline Status trimCache(FileHandle& file) {
  const PageCache& cache = file.cache;
  return slotsFit(file, cache.indexSlots) && slotsFit(file, cache.dataSlots) ? kOk : trimFullCache(file);
}

/// Empties the cache without writing anything.
void releaseSlots(FileHandle& file);

}  // namespace tervane::db

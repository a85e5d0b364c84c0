/*
 * Moves pages between the file and the cached slots. A load looks in the pool first and reads the
 * file only on a miss. A flush first calls keepPage() for the pages it will overwrite, then writes
 * the root, the index pages and the data pages, and marks each slot clean once its write has
 * succeeded. A Zb4 root is spread over a chain of pages, which is listed, extended where too
 * short, rewritten and then cut to length. Trimming writes a pool out before it is emptied, while
 * releaseSlots() drops changes unwritten.
 */
#include "database/engine/tree/slots.h"

#include <algorithm>

#include "database/engine/pages/page_io.h"
#include "database/engine/tree/data_page.h"
#include "database/engine/tree/index_page.h"

namespace tervane::db {
namespace {

// The page is built in the pool's spare slot, which is adopted under the page number only after
// both the read and the parse have succeeded. A failure returns before that, so no half-read page
// is entered in the pool.
template <class Slot, class Parse>
Status loadPage(FileHandle& file, SlotPool<Slot>& pool, int32_t page, Slot*& slot, Parse parse) {
  slot = pool.find(page);
  if (slot != nullptr) return kOk;
  const int pageSize = file.header.pageSize;
  Slot& spare = pool.spare();
  spare.items.reserveForPage(pageSize);
  // A page read into the slot's own room needs no copy.
  uint8_t* bytes = spare.items.pageRoom(kPageHeadSize, pageSize);
  // Without room in the slot the page goes through the file's shared buffer, and `parse` takes the
  // items from there.
  if (bytes == nullptr) bytes = file.ioBuffer.data();
  if (const Status status = readIo(file, page, bytes, pageSize)) return status;
  if (const Status status = parse(spare, bytes)) return status;
  slot = &pool.adopt(page);
  return kOk;
}

Status writeSlot(FileHandle& file, PageSlot& slot, PageKind kind) {
  if (!slot.dirty) return kOk;
  // Only a damaged file leads here; cutting the page short would lose sound records too.
  if (bytesNeeded(slot) > file.header.pageSize)
    return failDirectly(file, kind == kDataPage ? kBadDataBuffer : kBadIndexBuffer, nullptr);

  const ByteView items = slot.items.bytes();
  uint8_t* bytes = blankPage(file);
  storePageHead(bytes, kind, items.size());
  std::copy(items.begin(), items.end(), bytes + kPageHeadSize);
  if (const Status status = writeIo(file, slot.page, bytes)) return status;
  // Cleared only after the write, so that a slot whose write failed stays due for the next flush.
  slot.dirty = false;
  return kOk;
}

template <class Slot>
Status keepSlots(FileHandle& file, const SlotPool<Slot>& pool) {
  for (const auto& slot : pool.inUse())
    if (slot->dirty)
      if (const Status status = keepPage(file, slot->page)) return status;
  return kOk;
}

template <class Slot>
Status writeSlots(FileHandle& file, const SlotPool<Slot>& pool, PageKind kind) {
  // Every dirty page is kept before the first is overwritten. A failure here returns with no slot
  // of this pool written.
  if (const Status status = keepSlots(file, pool)) return status;
  for (const auto& slot : pool.inUse())
    if (const Status status = writeSlot(file, *slot, kind)) return status;
  return kOk;
}

template <class Slot>
Status trimSlots(FileHandle& file, SlotPool<Slot>& pool, PageKind kind) {
  // At a page size of 4096 a slot counts as 4608 bytes, so 2730 slots fit in the 12 MB and one
  // more starts the writing.
  if (slotsFit(file, pool)) return kOk;
  if (const Status status = writeSlots(file, pool, kind)) return status;
  // The position points into slots, so it is reset before they are given up. A failed write has
  // returned by now, with the slots and their changes still in place.
  file.position = {};
  pool.clear();
  return kOk;
}

// The chain's page numbers in file order; the fixed array spares the flush an allocation.
struct RootChain {
  int32_t pages[kMaxRootPages];
  int count = 0;
};

// Follows the chain as it stands in the file, reading just the head of each page. It ends at a
// link below 1 or at a page that is not marked as a root page, which is still listed. The page
// limit also stops a chain that loops back on itself.
Status listRootChain(FileHandle& file, RootChain& chain) {
  for (int32_t page = kFirstRootPage; page >= 1;) {
    if (page >= file.header.pageCount) return failDirectly(file, kBadDataFile, WIDE("(writeRootpage/pgNmb)"));
    if (chain.count == kMaxRootPages) return failDirectly(file, kBadIndexBuffer, WIDE("(writeRootpage/nPg)"));
    chain.pages[chain.count++] = page;
    uint8_t head[kRootHeadSize];
    if (const Status status = readIo(file, page, head, sizeof head)) return status;
    page = head[0] == kRootPage ? loadUnaligned<int32_t>(head + kNextInChainOffset) : kNoPage;
  }
  return kOk;
}

/// Takes all the pages that the root needs before any is written, so that a full disk leaves the old one.
Status extendRootChain(FileHandle& file, RootChain& chain, int& needed) {
  const IndexSlot& root = file.cache.root;
  needed = 0;
  // Counts pages by the same split that writeRootPage() makes later, so the two must agree on
  // entriesInRootPage(). The limit also keeps the additions below within the chain's array.
  for (int first = 0; first < root.items.count(); first += entriesInRootPage(root, file.header, first))
    if (++needed > kMaxRootPages) return failDirectly(file, kBadDataFile, WIDE("(writeRootPage/nNewPg)"));
  while (chain.count < needed) {
    const int32_t page = allocPage(file);
    if (page < 0) return static_cast<Status>(page);
    chain.pages[chain.count++] = page;
  }
  return kOk;
}

// Rewrites the whole root, reusing the chain's pages in order. If 3 pages are needed and 2 are
// listed, one is allocated; if 4 are listed, the last is freed at the end.
Status writeRootPage(FileHandle& file) {
  IndexSlot& root = file.cache.root;
  if (!root.dirty) return kOk;
  if (root.items.count() == 0) return failDirectly(file, kBadIndexBuffer, nullptr);
  if (!file.header.isZb4()) return writeSlot(file, root, kIndexPage);

  RootChain chain;
  int needed = 0;
  if (const Status status = listRootChain(file, chain)) return status;
  if (const Status status = extendRootChain(file, chain, needed)) return status;
  for (int i = 0; i < needed; ++i)
    if (const Status status = keepPage(file, chain.pages[i])) return status;
  for (int i = 0, first = 0; i < needed; ++i) {
    // Entries are not split between pages: if 5 entries go 3 to a page, the first takes entries 0
    // to 2 and the second 3 and 4, each cut out of the packed bytes by its offsets.
    const int end = first + entriesInRootPage(root, file.header, first);
    const int start = root.items.offset(first);
    const ByteView entries = root.items.bytes().subspan(start, root.items.offset(end) - start);
    uint8_t* bytes = blankPage(file);
    storePageHead(bytes, kRootPage, entries.size());
    storeUnaligned<int32_t>(bytes + kNextInChainOffset, i + 1 < needed ? chain.pages[i + 1] : kNoPage);
    std::copy(entries.begin(), entries.end(), bytes + kRootHeadSize);
    if (const Status status = writeIo(file, chain.pages[i], bytes)) return status;
    first = end;
  }
  root.dirty = false;
  // Surplus pages are freed only now, when the last page written no longer links to them.
  for (int i = needed; i < chain.count; ++i)
    if (const Status status = freePage(file, chain.pages[i])) return status;
  return kOk;
}

}  // namespace

Status readRootpage(FileHandle& file) {
  const FileHeader& header = file.header;
  uint8_t* bytes = file.ioBuffer.data();
  int32_t page = kFirstRootPage;
  // indexPageRead() sets `page` to the next link, which drives the loop in Zb4; a Zb3 root stops
  // after its one page.
  for (int count = 0; page >= 1; ++count) {
    if (count == kMaxRootPages) return failDirectly(file, kBadIndexBuffer, WIDE("(readRootpage/nPg)"));
    if (const Status status = readIo(file, page, bytes, header.pageSize)) return status;
    if (const Status status = indexPageRead(file.cache.root, header, bytes, page)) return status;
    if (!header.isZb4()) break;
  }
  return kOk;
}

Status loadIndexPage(FileHandle& file, int32_t page, IndexSlot*& slot) {
  return loadPage(file, file.cache.indexSlots, page, slot, [&](IndexSlot& spare, const uint8_t* bytes) {
    // Takes the link that only the root's chain has a use for; it is dropped here.
    int32_t nextPage = kNoPage;
    return indexPageRead(spare, file.header, bytes, nextPage);
  });
}

Status loadDataPage(FileHandle& file, int32_t page, DataSlot*& slot) {
  return loadPage(file, file.cache.dataSlots, page, slot, [&](DataSlot& spare, const uint8_t* bytes) {
    return dataPageRead(spare, file.header, bytes);
  });
}

// A page that is already cached is returned as it is, so the numbers are taken here only when the
// page is read from the file.
Status loadDataPageToSearch(FileHandle& file, int32_t page, DataSlot*& slot) {
  return loadPage(file, file.cache.dataSlots, page, slot, [&](DataSlot& spare, const uint8_t* bytes) {
    return dataPageRead(spare, file.header, bytes, true);
  });
}

Status writeDirtyPages(FileHandle& file) {
  // All in one batch, so that one flush of the journal serves them.
  if (file.cache.root.dirty)
    if (const Status status = keepPage(file, kFirstRootPage)) return status;
  if (const Status status = keepSlots(file, file.cache.indexSlots)) return status;
  if (const Status status = keepSlots(file, file.cache.dataSlots)) return status;
  if (const Status status = writeRootPage(file)) return status;
  if (const Status status = writeSlots(file, file.cache.indexSlots, kIndexPage)) return status;
  return writeSlots(file, file.cache.dataSlots, kDataPage);
}

Status trimFullCache(FileHandle& file) {
  if (const Status status = trimSlots(file, file.cache.indexSlots, kIndexPage)) return status;
  return trimSlots(file, file.cache.dataSlots, kDataPage);
}

// Unwritten changes are lost. The position goes first, as it points into the slots, and the root
// is left empty and clean.
void releaseSlots(FileHandle& file) {
  PageCache& cache = file.cache;
  file.position = {};
  cache.root.page = kFirstRootPage;
  cache.root.dirty = false;
  cache.root.items.clear();
  cache.indexSlots.release();
  cache.dataSlots.release();
}

}  // namespace tervane::db

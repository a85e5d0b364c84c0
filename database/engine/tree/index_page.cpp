#include "database/engine/tree/index_page.h"

#include "database/engine/tree/key_numbers.h"
#include "database/failure.h"

namespace tervane::db {
namespace {

void entryWrite(uint8_t* out, const FileHeader& header, ByteView key, int32_t page) {
  std::memcpy(out, key.data(), key.size());
  storePageNumber(header, out + key.size(), page);
}

/// The length of the entry that `bytes` start with, or -38.
int entryRead(const FileHeader& header, ByteView bytes) {
  const int keyLength = storedIdLength(header, bytes, header.classIdLength - unsortedLength(header));
  if (keyLength < 0) return zb_report_error(kBadIndexBuffer, WIDE("(indexPage length not match)"));
  const int length = keyLength + pageNumberSize(header);
  if (length <= std::ssize(bytes)) return length;
  return zb_report_error(kBadIndexBuffer,
                         header.isZb4() ? WIDE("(index.read4/bufLen)") : WIDE("(index.read3/bufLen)"));
}

}  // namespace

int findIndexByKeys(const IndexSlot& slot, const FileHeader& header, const SoughtKey& sought) {
  const PageItems& entries = slot.items;
  const auto keyAt = [&](int i) { return entries[i].data(); };
  int entry = firstNumberNotBelow(slot, header, sought, keyAt);
  if (entry < 0) entry = firstNotBelow(header, entries.count(), sought.key.data(), keyAt);
  return entry < entries.count() ? entry
                                 : zb_report_error(kBadIndexBuffer, WIDE("(Out of end index / findIndex)"));
}

void insertEntry(IndexSlot& slot, const FileHeader& header, int entry, ByteView key, int32_t page) {
  entryWrite(slot.items.insertAt(entry, entryLength(header, key)), header, key, page);
  slot.dirty = true;
}

void updateAt(IndexSlot& slot, const FileHeader& header, int entry, ByteView key) {
  const int32_t page = entryPage(slot, header, entry);
  entryWrite(slot.items.resize(entry, entryLength(header, key)), header, key, page);
  slot.dirty = true;
}

Status indexPageRead(IndexSlot& slot, const FileHeader& header, const uint8_t* page, int32_t& nextPage) {
  const bool isRoot = page[0] == kRootPage;
  if (!isRoot && page[0] != kIndexPage)
    return zb_report_error(kBadIndexBuffer, WIDE("(indexPage.read/pagetype)"));
  const int head = isRoot ? kRootHeadSize : kPageHeadSize;
  const int length = loadPageLength(page);
  if (length == 0 || head + length > header.pageSize)
    return zb_report_error(kBadIndexBuffer, WIDE("(indexPage.read/bytes used)"));

  nextPage = isRoot ? loadUnaligned<int32_t>(page + kNextInChainOffset) : kNoPage;
  const auto lengthOf = [&](ByteView rest) { return entryRead(header, rest); };
  return static_cast<Status>(slot.items.append(bytesAt(page + head, length), lengthOf));
}

int entriesInRootPage(const IndexSlot& root, const FileHeader& header, int first) {
  const int limit = root.items.offset(first) + header.pageSize - kRootHeadSize;
  int end = first;
  while (end < root.items.count() && root.items.offset(end + 1) <= limit) ++end;
  return end - first;
}

}  // namespace tervane::db

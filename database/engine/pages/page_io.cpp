/*
 * Moves pages between a buffer and either the disk file or the memory store, and hands out and
 * takes back page numbers. Free pages form a linked list that starts in the file header: allocPage
 * takes its head and adds a page at the end only when the list yields none, while freePage puts a
 * page in front. Failures collect in the handle's lastError, after which readIo and writeIo
 * transfer nothing more.
 */
#include "database/engine/pages/page_io.h"

#include <algorithm>

#include "database/engine/tree/slots.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

int64_t offsetOf(const FileHeader& header, int32_t page) { return int64_t{page} * header.pageSize; }

bool inFile(const FileHeader& header, int32_t page) { return page >= 0 && page < header.pageCount; }

bool isFreeLink(const FileHeader& header, int32_t page) {
  return page == kNoPage || (page >= 1 && page < header.pageCount);
}

/// Takes the head of the free list: its number, kNoPage for an empty list, with any failure in lastError.
/// A damaged list is given up rather than followed into pages that are in use.
int32_t takeFreePage(FileHandle& file) {
  FileHeader& header = file.header;
  const int32_t page = header.firstFreePage;
  // The list is emptied first, so that every early return below gives it up; only a sound link at
  // the end restores it.
  header.firstFreePage = kNoPage;
  if (page == kNoPage) return kNoPage;

  uint8_t head[kMaxPageHeadSize] = {};
  // A number outside the file is not read and leaves the head zeroed, which then fails the kind
  // check.
  if (isFreeLink(header, page) && readIo(file, page, head, sizeof head) != kOk) return kNoPage;
  const bool cached = file.cache.dataSlots.find(page) || file.cache.indexSlots.find(page);
  if (head[0] != kFreePage || cached) {
    zb_report_error(kBadDataFile, WIDE("(Free page number)"));
    return kNoPage;
  }
  const int32_t next = loadPageNumber(header, head + kNextFreeOffset);
  // A page that links to itself would be handed out again and again. The page taken is returned
  // either way; a bad link only ends the list.
  if (isFreeLink(header, next) && next != page) {
    header.firstFreePage = next;
  } else {
    zb_report_error(kBadDataFile, WIDE("(Free page number 2)"));
  }
  return page;
}

int32_t appendPage(FileHandle& file) {
  FileHeader& header = file.header;
  const int32_t page = header.pageCount;
  // A page must start at an offset that fits in an int32: with pages of 4096 bytes, 524287 is the
  // last number allowed, as 524288 * 4096 is one more than INT32_MAX. Zb3 stores page numbers in
  // two signed bytes and stops after page 32766.
  if (offsetOf(header, page) > INT32_MAX || (!header.isZb4() && page >= INT16_MAX))
    return failDirectly(file, kMaximumFileSize, nullptr);
  if (file.memoryOnly && vbufAlloc(file.vbuf, 1) != kOk) return file.lastError = kOutOfMemory;
  // The count goes up only after the write, so a failed one leaves it as it was. writeIo would
  // refuse this number, which is still outside the file.
  if (!file.memoryOnly && !diskWriteAt(file.disk, blankPage(file), header.pageSize, offsetOf(header, page)))
    return failDirectly(file, kIoError, file.name);
  ++header.pageCount;
  return page;
}

}  // namespace

Status failDirectly(FileHandle& file, Status code, const WideChar* detail) {
  // The first failure stays in lastError; a later one is only reported, and the caller gets the
  // first.
  if (file.lastError == kOk) return zb_set_last_error(code, &file.lastError, detail);
  zb_report_error(code, detail);
  return file.lastError;
}

Status allocIoBuffer(FileHandle& file) {
  releaseSlots(file);
  if (guarded([&] { file.ioBuffer.resize(file.header.pageSize); })) return kOk;
  return failDirectly(file, kOutOfMemory, WIDE("IoBuffer allocation"));
}

uint8_t* blankPage(FileHandle& file) {
  // There is one work space per handle, so this destroys whatever an earlier call left in it.
  std::memset(file.ioBuffer.data(), 0, file.ioBuffer.size());
  return file.ioBuffer.data();
}

Status readIo(FileHandle& file, int32_t page, uint8_t* buffer, int length) {
  if (!inFile(file.header, page))
    return failDirectly(file, kUnclassified, WIDE("(readIo/page number out of range)"));
  if (file.lastError != kOk) return file.lastError;
  if (file.memoryOnly) return file.lastError = vbufRead(file.vbuf, page, buffer, length);

  const int64_t offset = offsetOf(file.header, page);
  if (offset <= INT32_MAX && diskReadAt(file.disk, buffer, length, offset)) return kOk;
  return failDirectly(file, kIoError, WIDE("(readIo/Io-error)"));
}

Status writeIo(FileHandle& file, int32_t page, const uint8_t* buffer) {
  if (!inFile(file.header, page))
    return failDirectly(file, kUnclassified, WIDE("(writeIo/page number out of range)"));
  if (file.lastError != kOk) return file.lastError;
  if (file.memoryOnly) return file.lastError = vbufWrite(file.vbuf, page, buffer, file.header.pageSize);

  const int64_t offset = offsetOf(file.header, page);
  if (offset <= INT32_MAX && diskWriteAt(file.disk, buffer, file.header.pageSize, offset)) return kOk;
  return failDirectly(file, kIoError, WIDE("(writeIo/Io-error)"));
}

Status keepPage(FileHandle& file, int32_t page) {
  // A page of the memory store or past the end of the file has no old contents on disk to keep.
  if (file.memoryOnly || !inFile(file.header, page)) return kOk;
  if (diskKeep(file.disk, offsetOf(file.header, page), file.header.pageSize)) return kOk;
  return failDirectly(file, kIoError, WIDE("(writeIo/Io-error)"));
}

int32_t storedPages(const FileHandle& file) {
  const int32_t claimed = file.header.pageCount;
  if (file.memoryOnly) return claimed;
  // A page cut off at the end does not count: 20000 bytes with pages of 4096 give 4, even if the
  // header claims 10.
  return static_cast<int32_t>(std::min<int64_t>(claimed, file.disk.handle.size() / file.header.pageSize));
}

int32_t allocPage(FileHandle& file) {
  file.headerDirty = true;
  const int32_t page = takeFreePage(file);
  if (file.lastError != kOk) return file.lastError;
  return page != kNoPage ? page : appendPage(file);
}

Status freePage(FileHandle& file, int32_t page) {
  FileHeader& header = file.header;
  file.headerDirty = true;
  if (page < 1) return zb_report_error(kUnclassified, WIDE("Erroneous page number for free pages list"));
  if (page >= header.pageCount) return kOk;
  // A bad head is dropped before it can be linked to; the list then starts afresh with this page.
  if (!isFreeLink(header, header.firstFreePage)) {
    zb_report_error(kUnclassified, WIDE("Erroneous free page number in file header"));
    header.firstFreePage = kNoPage;
  }
  uint8_t* bytes = blankPage(file);
  bytes[0] = kFreePage;
  // With 7 at the head of the list, freeing page 12 stores 7 as the link in page 12 and 12 in the
  // header.
  storePageNumber(header, bytes + kNextFreeOffset, header.firstFreePage);
  header.firstFreePage = page;
  return writeIo(file, page, bytes);
}

}  // namespace tervane::db

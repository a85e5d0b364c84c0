// A new database: the header, the root index, one index page and one data page with the end record.

#include "database/engine/file/database_file.h"
#include "database/engine/file/user_sizes.h"
#include "database/engine/pages/page_io.h"
#include "database/engine/tree/data_page.h"
#include "database/engine/tree/index_page.h"
#include "database/engine/tree/slots.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

constexpr int32_t kFirstIndexPage = 2;
constexpr int32_t kFirstDataPage = 3;
constexpr int32_t kNewPageCount = 4;
constexpr char kNewFileSuffix[] = ".new";

void buildFirstPages(FileHandle& file) {
  const FileHeader& header = file.header;
  const Key highest = Key::highest(header);

  PageCache& cache = file.cache;
  insertEntry(cache.root, header, 0, highest.sorted(), kFirstIndexPage);
  cache.indexSlots.spare();
  insertEntry(cache.indexSlots.adopt(kFirstIndexPage), header, 0, highest.sorted(), kFirstDataPage);
  cache.dataSlots.spare();
  insertObjAt(cache.dataSlots.adopt(kFirstDataPage), header, 0, {.id = highest.stored()});
}

Status createInMemory(FileHandle& file) {
  vbufInit(file.vbuf, file.header.pageSize);
  if (vbufAlloc(file.vbuf, kNewPageCount) != kOk)
    return zb_report_error(kOutOfMemory, WIDE("(createFile/V)"));
  return kOk;
}

/// A journal that a dead writer left beside the old file must not be applied to the new one; it is undone
/// on the old file first, so that a crash before the replace still leaves that whole.
bool removeOldJournal(const WideChar* path) { return recoverJournalBeside(path) == kOk; }

/// The new database is written beside the old one and replaces it only when complete.
Status createOnDisk(FileHandle& file) {
  const SiblingPath newPath(file.name, kNewFileSuffix);
  if (!createDisk(file.disk, newPath)) return zb_report_error(kIoError, WIDE("(createDisk)"));
  for (int32_t page = 0; page < kNewPageCount; ++page) writeIo(file, page, blankPage(file));
  const bool written = writeDirtyPages(file) == kOk && writeHeader(file.disk, file.header) &&
                       storeUserRecSizes(file) == kOk && file.disk.handle.flush();
  const bool closed = diskClose(file.disk);
  if (!written || !closed) {
    diskDelete(newPath);
    return file.lastError = kIoError;
  }
  if (!removeOldJournal(file.name) || !replaceFile(newPath, file.name)) {
    diskDelete(newPath);
    return zb_report_error(kIoError, WIDE("(createDisk)"));
  }
  return file.lastError = kOk;
}

}  // namespace

Status createFile(FileHandle& file) {
  closeDisk(file);
  file.lastError = kOk;
  idReset(file.currentId);
  file.currentPlace = {};

  FileHeader header = file.header;
  header.pageSize = file.dictionary->hdr().pageSize;
  header.userVersion = static_cast<uint32_t>(file.dictionaryUserVersion);
  header.pageCount = kNewPageCount;
  header.firstFreePage = kNoPage;
  header.recordCount = header.updateVersionId = header.updateCounter = 0;
  if (!isUsableStructure(header)) return zb_report_error(kBadFileHeader, file.name);
  file.header = header;
  file.headerDirty = false;

  Status status = allocIoBuffer(file);
  if (status == kOk && !guarded([&] { buildFirstPages(file); })) status = zb_report_error(kOutOfMemory);
  if (status == kOk) status = file.memoryOnly ? createInMemory(file) : createOnDisk(file);
  // Without a root index a database in memory counts as not created.
  if (status != kOk) file.cache.root.items.clear();
  return status;
}

}  // namespace tervane::db

#include "database/engine/tree/search.h"

#include "database/engine/tree/data_page.h"
#include "database/engine/tree/index_page.h"
#include "database/engine/tree/slots.h"
#include "database/failure.h"

namespace tervane::db {
namespace {

constexpr Status kMoved = 1;

Status enterRootEntry(FileHandle& file, Position& at, int entry) {
  if (entry < 0) return static_cast<Status>(entry);
  at.rootEntry = entry;
  return loadIndexPage(file, entryPage(file.cache.root, file.header, entry), at.index);
}

Status enterIndexEntry(FileHandle& file, Position& at, int entry) {
  if (entry < 0) return static_cast<Status>(entry);
  at.indexEntry = entry;
  return loadDataPage(file, entryPage(*at.index, file.header, entry), at.data);
}

bool hasItem(const PageSlot& slot, int index) { return index >= 0 && index < slot.items.count(); }

int nearestItem(const PageSlot& slot, int step) { return step > 0 ? 0 : slot.items.count() - 1; }

Status stepDataPage(FileHandle& file, Position& at, int step) {
  Position to = at;
  int entry = at.indexEntry + step;
  if (!hasItem(*at.index, entry)) {
    if (!hasItem(file.cache.root, at.rootEntry + step)) return 0;
    if (const Status status = loadIndexBeside(file, at, step, to.index)) return status;
    to.rootEntry += step;
    entry = nearestItem(*to.index, step);
  }
  if (const Status status = enterIndexEntry(file, to, entry)) return status;
  if (to.data == at.data) return zb_report_error(kBadIndexBuffer);
  to.object = nearestItem(*to.data, step);
  at = to;
  return kMoved;
}

Status stepObj(FileHandle& file, Position& at, int step) {
  if (!hasItem(*at.data, at.object + step)) return stepDataPage(file, at, step);
  at.object += step;
  return kMoved;
}

}  // namespace

Status locateKey(FileHandle& file, ByteView key, Position& at) {
  const FileHeader& header = file.header;
  const IndexSlot& root = file.cache.root;
  if (root.items.count() == 0) return zb_report_error(kFileNotInitialized);
  const ByteView highest = lastEntryKey(root, header);
  if (idCompare(header, key.data(), highest.data()) > 0 && isEndDummy(header, highest)) key = highest;

  const SoughtKey sought(header, key);
  if (const Status status = enterRootEntry(file, at, findIndex(root, header, sought))) return status;
  if (const Status status = enterIndexEntry(file, at, findIndex(*at.index, header, sought))) return status;
  const Status status = findObj(*at.data, header, sought, at.object);
  return status == kFound && isEndDummy(header, key) ? kNotFound : status;
}

Status locateFirst(FileHandle& file, Position& at) {
  if (file.cache.root.items.count() == 0) return zb_report_error(kFileNotInitialized);
  at.object = 0;
  if (const Status status = enterRootEntry(file, at, 0)) return status;
  return enterIndexEntry(file, at, 0);
}

Status loadIndexBeside(FileHandle& file, const Position& at, int step, IndexSlot*& slot) {
  const int32_t page = entryPage(file.cache.root, file.header, at.rootEntry + step);
  return page == at.index->page ? zb_report_error(kBadIndexBuffer) : loadIndexPage(file, page, slot);
}

Status nextDataPage(FileHandle& file, Position& at) { return stepDataPage(file, at, 1); }
Status prevDataPage(FileHandle& file, Position& at) { return stepDataPage(file, at, -1); }
Status stepNextObj(FileHandle& file, Position& at) { return stepObj(file, at, 1); }
Status stepPrevObj(FileHandle& file, Position& at) { return stepObj(file, at, -1); }

}  // namespace tervane::db

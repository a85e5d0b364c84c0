#include "database/engine/records/item_walk.h"

#include <algorithm>
#include <limits>

#include "database/api/flat/arguments.h"
#include "database/engine/file/operation.h"
#include "database/engine/records/navigation.h"
#include "database/engine/records/saving.h"
#include "database/failure.h"
#include "tervane/database/flat_attributes.h"

using namespace tervane;
using namespace tervane::db;

namespace {

using Item = zbase_attiteminfotype;

inline Status checkHandles(const FileHandle* file, const Record* rec) {
  return !isFile(file) ? kBadFileHandle : !isRecord(rec) ? kRecordNotInitialized : kOk;
}

Record* behind(Record** rec) { return rec != nullptr ? *rec : nullptr; }

/// These three give an empty item when there is none. The first completes what findBuiltIn() left open.
Item itemWithId(const FileHandle* file, const Record* rec, int16_t attId, BuiltInSearch found) {
  Item item;
  if (found == BuiltInSearch::kOtherItem && checkHandles(file, rec) == kOk) attGet(*rec, *file, attId, item);
  return item;
}

Item firstItem(FileHandle* file, const Record* rec) {
  Item item;
  if (checkHandles(file, rec) != kOk) return item;
  file->attributeCursor = 0;
  if (!rec->data.empty()) attItemInfo(*rec, *file, 0, item);
  return item;
}

Item nextItem(FileHandle* file, const Record* rec) {
  Item item;
  const int32_t next = checkHandles(file, rec) == kOk ? attNextItem(*rec, *file, file->attributeCursor) : 0;
  if (next > 0 && attItemInfo(*rec, *file, next, item)) file->attributeCursor = next;
  return item;
}

/// Copies the values into `buf`, or without one into a new block, and counts them in `count`.
inline void* copyValues(const Item& item, void* buf, int32_t bufSize, int32_t& count) {
  count = 0;
  if (item.itemCount < 1) {
    if (buf != nullptr && bufSize > 0) std::memset(buf, 0, bufSize);
    return nullptr;
  }
  if (buf == nullptr) {
    void* block = copyToBlock(item.values, 1);
    if (block == nullptr) zb_report_error(kOutOfMemory, WIDE("(Attribute buffer)"));
    count = block != nullptr ? item.itemCount : 0;
    return block;
  }
  const auto* values = reinterpret_cast<const char*>(item.values.data());
  if (item.dataType == ty_string) {
    count = copyTerminated(static_cast<char*>(buf), bufSize, {values, item.values.size()});
  } else {
    // Most buffers take all the items; the division is slow.
    const bool fits = bufSize >= static_cast<int64_t>(item.values.size());
    count = fits ? item.itemCount : std::clamp(bufSize / item.itemSize, 0, item.itemCount);
    std::memcpy(buf, values, static_cast<size_t>(count) * item.itemSize);
  }
  return buf;
}

template <class Count>
inline void* copyOut(const Item& item, int16_t* attId, Count* nItems, void* buf, Count bufSize) {
  int32_t count = 0;
  void* copy = copyValues(item, buf, bufSize, count);
  setOutput(attId, copy != nullptr ? item.attId : int16_t{0});
  setOutput(nItems, static_cast<Count>(std::min<int32_t>(count, std::numeric_limits<Count>::max())));
  return copy;
}

/// The int16_t counts of the Zb3 functions, from the int32_t ones of `copy`.
template <class Copy>
void* withShortCount(int16_t* nItems, Copy copy) {
  int32_t count = 0;
  void* block = copy(&count);
  setOutput(nItems, static_cast<int16_t>(std::min<int32_t>(count, std::numeric_limits<int16_t>::max())));
  return block;
}

void* copyStored(FileHandle* file, const uint8_t* classId, const void* objId, int16_t attId, int32_t* nItems,
                 void* buf, int32_t bufSize) {
  const RecordPtr record = isFile(file) ? findRec(*file, classId, objId, FetchMode::kExact) : nullptr;
  return zb4copyatt(file, record.get(), attId, nItems, buf, bufSize);
}

/// Fetches a record, lets `change` work on it and saves it, all under one lock.
template <class Change>
Status changeStored(FileHandle* file, const uint8_t* classId, const void* objId, Change change) {
  if (!isFile(file)) return kBadFileHandle;
  Operation operation(*file, Access::kUpdate);
  if (operation.status() != kOk) return kIoError;
  const RecordPtr record = findRec(*file, classId, objId, FetchMode::kExact);
  if (!record) return operation.endOperation(file->lastError);
  const Status changed = change(record.get());
  return operation.endOperation(changed != kOk ? changed : saveRecord(*file, *record));
}

/// Copies the values of an item that the index notes into a buffer, as copyOut() would copy them, and counts
/// them in `nItems`. Every read of a fetched record comes here first, so it needs no frame: false, with
/// nothing done, where the index notes no item of the id.
inline bool copyIndexed(const RecordBytes& data, bool isZb4, int16_t attId, int32_t* nItems, void* buf,
                        int32_t bufSize) {
  const int noted = findNoted(data, isZb4, attId);
  if (noted < 0) return false;
  const int64_t start = noted == 0 ? 0 : data.indexEnd(noted - 1);
  const uint8_t kind = kindOfStoredId(loadUnaligned<int16_t>(data.data() + start));
  const auto itemSize = static_cast<int32_t>(kind & StoredIdKind::kSizeMask);
  const uint8_t* values = data.data() + start + kItemIdSize;
  if ((kind & StoredIdKind::kCounted) == 0) {
    // One value, of the size that the kind tells; a buffer too small for it takes none.
    const int32_t size = itemSize;
    if (bufSize < size) return setOutput(nItems, 0), true;
    if (size == sizeof(double)) {
      std::memmove(buf, values, sizeof(double));
    } else if (size == sizeof(int32_t)) {
      std::memmove(buf, values, sizeof(int32_t));
    } else {
      moveBytes(buf, values, static_cast<size_t>(size));
    }
    setOutput(nItems, 1);
    return true;
  }
  const uint8_t* const counted = values;
  values += isZb4 ? sizeof(int32_t) : sizeof(int16_t);
  auto size = static_cast<size_t>(data.data() + data.indexEnd(noted) - values);
  if ((kind & StoredIdKind::kString) != 0) {
    // As copyTerminated() copies it, counting the bytes copied.
    if (bufSize < 1) return setOutput(nItems, 0), true;
    size = std::min(size, static_cast<size_t>(bufSize) - 1);
    moveBytes(buf, values, size);
    static_cast<char*>(buf)[size] = '\0';
    setOutput(nItems, static_cast<int32_t>(size));
    return true;
  }
  int32_t count = isZb4 ? loadUnaligned<int32_t>(counted) : loadUnaligned<int16_t>(counted);
  if (bufSize < static_cast<int64_t>(size)) {
    // As copyValues() cuts it, with its division.
    count = std::clamp(bufSize / itemSize, 0, count);
    size = static_cast<size_t>(count) * itemSize;
  }
  moveBytes(buf, values, size);
  setOutput(nItems, count);
  return true;
}

/// A read that the index does not serve. Kept out of zb4copyatt(), whose quick way then needs no frame of
/// this one's size.
[[gnu::noinline]] void* copySearched(FileHandle* file, Record* rec, int16_t attId, int32_t* nItems, void* buf,
                                     int32_t bufSize) {
  const uint8_t* start = nullptr;
  BuiltInHead head;
  const BuiltInSearch found = checkHandles(file, rec) == kOk
                                  ? findBuiltIn(*rec, file->header.isZb4(), attId, start, head)
                                  : BuiltInSearch::kOtherItem;
  if (found == BuiltInSearch::kFound) return copyOut(builtInItem(start, head), nullptr, nItems, buf, bufSize);
  return copyOut(itemWithId(file, rec, attId, found), nullptr, nItems, buf, bufSize);
}

}  // namespace

void* zb4copyatt(FileHandle* file, Record* rec, int16_t attId, int32_t* nItems, void* buf, int32_t bufSize) {
  // Every read of a fetched record's value comes here. Most find their item in the record's index and copy
  // it from there; the rest walk the items.
  if (buf != nullptr && checkHandles(file, rec) == kOk &&
      copyIndexed(std::as_const(rec->data), file->header.isZb4(), attId, nItems, buf, bufSize))
    return buf;
  return copySearched(file, rec, attId, nItems, buf, bufSize);
}

void* zbcopyatt(FileHandle* file, Record* rec, int16_t attId, int16_t* nItems, void* buf, int16_t bufSize) {
  return withShortCount(nItems,
                        [&](int32_t* count) { return zb4copyatt(file, rec, attId, count, buf, bufSize); });
}

void* zb4copyfirstatt(FileHandle* file, Record* rec, int16_t* attId, int32_t* nItems, void* buf,
                      int32_t bufSize) {
  return copyOut(firstItem(file, rec), attId, nItems, buf, bufSize);
}

void* zb4copynextatt(FileHandle* file, Record* rec, int16_t* attId, int32_t* nItems, void* buf,
                     int32_t bufSize) {
  return copyOut(nextItem(file, rec), attId, nItems, buf, bufSize);
}

void* zbcopyfirstatt(FileHandle* file, Record* rec, int16_t* attId, int16_t* nItems, void* buf,
                     int16_t bufSize) {
  return copyOut(firstItem(file, rec), attId, nItems, buf, bufSize);
}

void* zbcopynextatt(FileHandle* file, Record* rec, int16_t* attId, int16_t* nItems, void* buf,
                    int16_t bufSize) {
  return copyOut(nextItem(file, rec), attId, nItems, buf, bufSize);
}

void* zb4findatt(FileHandle* file, const uint8_t* classId, const void* objId, int16_t attId, int32_t* nItems,
                 void* buf, int32_t bufSize) {
  return copyStored(file, classId, objId, attId, nItems, buf, bufSize);
}

void* zbfindatt(FileHandle* file, const uint8_t* classId, const void* objId, int16_t attId, int16_t* nItems,
                void* buf, int16_t bufSize) {
  return withShortCount(
      nItems, [&](int32_t* count) { return copyStored(file, classId, objId, attId, count, buf, bufSize); });
}

WideChar* zbcopywsz(FileHandle* file, Record* rec, int16_t attId, WideChar* buf, int bufBytes,
                    int16_t charsetId) {
  const int bufSize = bufBytes / static_cast<int>(sizeof(WideChar));
  WideString text;
  const bool found = checkHandles(file, rec) == kOk && attGetWsz(*rec, *file, attId, text, charsetId) == 1;
  copyTerminated(buf, bufSize, text);
  if (!found) return nullptr;
  if (buf != nullptr) return buf;
  const ByteView bytes = bytesAt(text.data(), static_cast<int64_t>(text.size() * sizeof(WideChar)));
  return static_cast<WideChar*>(static_cast<void*>(copyToBlock(bytes, 2 * sizeof(WideChar))));
}

int16_t zbreleaseatt(void* block) { return freeBlock(block); }

int16_t zb4insertatt(FileHandle* file, Record* rec, int16_t attId, const void* data, int32_t n) {
  if (const Status status = checkHandles(file, rec)) return status;
  return attInsertTyped(*rec, *file, data, attId, n);
}

int16_t zbinsertatt(FileHandle* file, Record** rec, int16_t attId, const void* data, int32_t n) {
  return zb4insertatt(file, behind(rec), attId, data, n);
}

int16_t zb4insertbin(FileHandle* file, Record* rec, int16_t attId, const void* data, int32_t n,
                     int16_t itemSize) {
  if (const Status status = checkHandles(file, rec)) return status;
  return attInsert(*rec, *file, data, attId, itemSize, n);
}

int16_t zb4insertwsz(FileHandle* file, Record* rec, int16_t attId, const WideChar* text, int16_t charsetId) {
  if (const Status status = checkHandles(file, rec)) return status;
  return attInsertWsz(*rec, *file, attId, text, charsetId);
}

int16_t zbinsertwsz(FileHandle* file, Record** rec, int16_t attId, const WideChar* text, int16_t charsetId) {
  return zb4insertwsz(file, behind(rec), attId, text, charsetId);
}

int16_t zb4removeatt(FileHandle* file, Record* rec, int16_t attId) {
  if (const Status status = checkHandles(file, rec)) return status;
  return std::min(attRemove(*rec, *file, attId), kOk);
}

int16_t zbremoveatt(FileHandle* file, Record** rec, int16_t attId) {
  return zb4removeatt(file, behind(rec), attId);
}

int16_t zbsaveatt(FileHandle* file, const uint8_t* classId, const void* objId, int16_t attId,
                  const void* data, int32_t n) {
  return changeStored(file, classId, objId, [&](Record* rec) {
    return zb4insertatt(file, rec, attId, data, n) == kOk ? kOk : kOutOfMemory;
  });
}

int16_t zbdeleteatt(FileHandle* file, const uint8_t* classId, const void* objId, int16_t attId) {
  return changeStored(file, classId, objId, [&](Record* rec) { return zb4removeatt(file, rec, attId); });
}

#include "database/engine/file/database_file.h"

#include "database/busy_retry.h"
#include "database/engine/file/operation.h"
#include "database/engine/file/user_sizes.h"
#include "database/engine/pages/page_io.h"
#include "database/engine/tree/slots.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

/// The oldest Zb3 headers state only the length of an index key.
bool idLengthsMatch(const FileHeader& stored, int16_t storedKeyIdLength, const FileHeader& wanted) {
  if (stored.isZb4()) return stored.classIdLength == wanted.classIdLength;
  if (stored.classIdLength >= 1)
    return stored.classIdLength == wanted.classIdLength && stored.objectIdLength == wanted.objectIdLength;
  return stored.hasNumericIds() || storedKeyIdLength == keyIdLength(wanted);
}

/// The handle keeps its header unless the file's fits the dictionary and makes sense.
Status takeHeader(FileHandle& file) {
  FileHeader stored;
  int16_t storedKeyIdLength = 0;
  if (const Status status = readHeader(file.disk, stored, &storedKeyIdLength)) return status;

  FileHeader wanted = stored;
  copyStructure(wanted, *file.dictionary);
  const bool fits = stored.isZb4() == (file.dictionary->hdr().fileVersion >= kVersionZb4) &&
                    stored.hasNumericIds() == wanted.hasNumericIds() && stored.keyKind == wanted.keyKind &&
                    idLengthsMatch(stored, storedKeyIdLength, wanted);
  if (!fits) return kDictionaryMismatch;
  if (!isUsableStructure(wanted)) return kBadFileHeader;

  file.header = wanted;
  file.headerDirty = false;
  const auto userVersion = static_cast<uint32_t>(file.dictionaryUserVersion);
  return userVersion != 0 && userVersion != stored.userVersion ? kUserVersionConflict : kOk;
}

Status flushHeader(FileHandle& file) {
  if (!file.headerDirty) return kOk;
  if (!updateHeader(file.disk, file.header)) {
    return failDirectly(
        file, kIoError,
        file.header.isZb4() ? WIDE("Zb4 file header update failed") : WIDE("Zb3 file header update failed"));
  }
  file.headerDirty = false;
  return kOk;
}

/// A journal beside the file was left by a writer that died; nobody may read the file before its span is
/// undone. The disk file is open in `mode` again on success.
Status undoDeadWriter(FileHandle& file, Access mode) {
  if (!hasJournal(file.name)) return kOk;
  zbase_diskfiletype& disk = file.disk;
  if (mode != Access::kUpdate && !diskOpen(disk, file.name, Access::kUpdate, kDatabaseOpenTries)) {
    // Another process may have undone it in the meantime.
    if (hasJournal(file.name)) return zb_report_error(kIoError, file.name);
    return diskOpen(disk, file.name, mode, kDatabaseOpenTries) ? kOk : kFileLocked;
  }
  if (!recoverJournal(disk.handle, file.name)) return zb_report_error(kIoError, file.name);
  if (mode == Access::kUpdate) return kOk;
  return diskOpen(disk, file.name, mode, kDatabaseOpenTries) ? kOk : kFileLocked;
}

}  // namespace

Status lockFile(FileHandle& file, Access mode) {
  file.position = {};
  idReset(file.currentId);
  file.currentPlace = {};
  if (file.memoryOnly) return kOk;
  if (const Status status = closeDisk(file)) return status;
  file.lastError = kOk;
  if (!diskOpen(file.disk, file.name, mode, kDatabaseOpenTries)) return kFileLocked;
  if (const Status status = undoDeadWriter(file, mode)) {
    diskClose(file.disk);
    return file.lastError = status;
  }

  Status status = takeHeader(file);
  if (status != kOk) zb_report_error(status, file.name);
  if (status == kOk && mode == Access::kUpdate && !diskBeginSpan(file.disk, file.name, file.header.pageSize))
    status = zb_report_error(kOutOfMemory);
  if (status == kOk) status = allocIoBuffer(file);
  if (status == kOk) status = guarded(kOutOfMemory, [&] { return readRootpage(file); });
  if (status != kOk) diskClose(file.disk);
  return file.lastError = status;
}

Status flushCache(FileHandle& file) {
  if (file.lastError != kOk || file.memoryOnly) return file.lastError;
  if (!file.disk.isOpen()) return file.lastError = kFileNotOpen;
  if (file.disk.mode != Access::kUpdate)
    return zb_report_error(kReadOnly, WIDE("Wrong filemode in cache write"));
  if (file.disk.failed) return failDirectly(file, kIoError, file.name);

  // The header shares its block with nothing that writeDirtyPages() keeps; one flush of the journal then
  // serves every write below.
  const bool headerKept = !(file.headerDirty || file.userSizesDirty) || diskKeep(file.disk, 0, 1);
  Status status = headerKept ? writeDirtyPages(file) : failDirectly(file, kIoError, file.name);
  if (status == kOk) status = flushHeader(file);
  if (status == kOk && file.userSizesDirty) status = storeUserRecSizes(file);
  // Half a flush must not be taken up again as if the file were sound.
  if (status != kOk) file.disk.failed = true;
  return file.lastError = status;
}

Status closeDisk(FileHandle& file) {
  if (!file.disk.isOpen()) return kOk;
  const bool updating = file.disk.mode == Access::kUpdate;
  Status flushed = updating ? flushCache(file) : kOk;
  // A span that did not reach the file whole is undone whole.
  if (updating && !diskEndSpan(file.disk, flushed == kOk)) {
    // The span may have written the table of user sizes, which is then owed again; writing what it holds
    // already changes nothing.
    if (!file.header.isZb4() && file.dictionary->nUserType() > 0) file.userSizesDirty = true;
    if (flushed == kOk) flushed = failDirectly(file, kIoError, file.name);
  }
  const bool closed = diskClose(file.disk);
  releaseSlots(file);
  return flushed == kOk && updating && !closed ? failDirectly(file, kIoError, file.name) : flushed;
}

Status switchFile(FileHandle& file, const WideChar* path) {
  if (const Status status = closeDisk(file)) return status;
  const WideView name = viewOf(path);
  if (name.size() > kMaxPathLength) return file.lastError = zb_report_error(kFileNameTooLong, path);
  copyTerminated(file.name, std::ssize(file.name), name);
  return kOk;
}

Status setUpdateVersionId(FileHandle& file, uint32_t id) {
  Operation operation(file, Access::kUpdate);
  if (operation.status() != kOk) return operation.status();
  if (!file.memoryOnly && !writeUpdateVersionId(file.disk, file.header, id)) return kIoError;
  file.header.updateVersionId = id;
  return operation.endOperation(kOk);
}

Status makeKey(FileHandle& file, zbase_objidtype& id, const void* classId, const void* rawId) {
  const FileHeader& header = file.header;
  if (header.hasNumericIds() && rawId == nullptr)
    return recordError(file, zb_report_error(kBadId, WIDE("(copy from null objectId)")));

  // Readers of an id look at its class, its length, its number and its text up to the end, and all of them
  // are set here; every fetch by id makes a key, and clearing the rest of the id first cost more than the
  // search of a page.
  if (classId != nullptr) {
    idSetClass(id, header, classId);
  } else {
    std::memset(id.classId, 0, sizeof id.classId);
  }
  if (header.hasNumericIds()) {
    idSetNumber(id, loadUnaligned<uint32_t>(rawId));
  } else if (header.isZb4()) {
    idSetTrimmedText(id, static_cast<const char*>(rawId));
  } else {
    idSetFixedText(id, header.objectIdLength, static_cast<const char*>(rawId));
  }
  return kOk;
}

}  // namespace tervane::db

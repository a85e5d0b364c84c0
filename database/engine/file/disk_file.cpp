#include "database/engine/file/disk_file.h"

#include "database/busy_retry.h"
#include "database/failure.h"

namespace tervane::db {
namespace {

template <class Transfer>
bool attempt(zbase_diskfiletype& disk, Transfer transfer) {
  if (!disk.failed && !transfer()) disk.failed = true;
  return !disk.failed;
}

bool mayWrite(const zbase_diskfiletype& disk) {
  if (disk.mode == Access::kUpdate) return true;
  zb_report_error(kIoError, WIDE("Application error: Writing in read mode"));
  return false;
}

bool maySeek(const zbase_diskfiletype& disk) {
  if (!disk.isOpen()) zb_report_error(kIoError, WIDE("Diskfile is not open"));
  return disk.isOpen();
}

}  // namespace

bool createDisk(zbase_diskfiletype& disk, const WideChar* path) {
  diskClose(disk);
  diskDelete(path);
  disk.mode = Access::kUpdate;
  disk.handle = File(path, File::Mode::kCreate);
  disk.failed = !disk.isOpen();
  return !disk.failed;
}

bool diskOpen(zbase_diskfiletype& disk, const WideChar* path, Access mode, int tries) {
  diskClose(disk);
  disk.mode = mode;
  disk.failed = !openWithRetries(tries, [&] {
    disk.handle = File(path, mode == Access::kUpdate ? File::Mode::kUpdate : File::Mode::kRead);
    return disk.isOpen();
  });
  return !disk.failed;
}

bool diskClose(zbase_diskfiletype& disk) {
  disk.journal.end(disk.handle, false);
  return disk.handle.close();
}

bool diskBeginSpan(zbase_diskfiletype& disk, const WideChar* path, int pageSize) {
  return disk.journal.begin(disk.handle, path, pageSize);
}

bool diskKeep(zbase_diskfiletype& disk, int64_t offset, size_t length) {
  if (!disk.journal.inSpan()) return true;
  return attempt(disk, [&] { return disk.journal.keep(disk.handle, offset, length); });
}

bool diskEndSpan(zbase_diskfiletype& disk, bool commit) {
  return disk.journal.end(disk.handle, commit && !disk.failed);
}

bool diskRead(zbase_diskfiletype& disk, void* buffer, size_t length) {
  return attempt(disk, [&] { return disk.handle.read(buffer, length); });
}

bool diskReadAt(zbase_diskfiletype& disk, void* buffer, size_t length, int64_t offset) {
  return maySeek(disk) && attempt(disk, [&] { return disk.handle.readAt(offset, buffer, length); });
}

bool diskWrite(zbase_diskfiletype& disk, const void* data, size_t length) {
  return mayWrite(disk) && attempt(disk, [&] { return disk.handle.write(data, length); });
}

bool diskWriteAt(zbase_diskfiletype& disk, const void* data, size_t length, int64_t offset) {
  return mayWrite(disk) && maySeek(disk) && attempt(disk, [&] {
           return (!disk.journal.inSpan() || disk.journal.beforeWrite(disk.handle, offset, length)) &&
                  disk.handle.writeAt(offset, data, length);
         });
}

}  // namespace tervane::db

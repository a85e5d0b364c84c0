#include "database/engine/file/operation.h"

#include "database/engine/file/database_file.h"
#include "database/failure.h"

namespace tervane::db {

Status Operation::beginOperation(Access mode) {
  file_.lastError = kOk;
  if (file_.memoryOnly) return kOk;
  if (!file_.disk.isOpen()) {
    // A walk must go on from the same record whether or not a span holds the file between its steps.
    const zbase_objidtype currentId = file_.currentId;
    const Status status = lockFile(file_, mode);
    file_.currentId = currentId;
    opened_ = status == kOk;
    return setError(file_, status);
  }
  // The cache could still answer, but nothing more can reach the file in this span.
  if (file_.disk.failed) return zb_set_last_error(kIoError, &file_.lastError, file_.name);
  if (mode == Access::kUpdate && file_.disk.mode != Access::kUpdate) return recordError(file_, kReadOnly);
  return kOk;
}

Status Operation::endOperation(Status result) {
  if (!std::exchange(opened_, false)) return result;
  const Status closed = closeDisk(file_);
  return result >= kOk && closed != kOk ? closed : result;
}

Status recordError(FileHandle& file, Status code) {
  if (file.lastError != kOk) return file.lastError;
  if (file.disk.isOpenForUpdate() && flushCache(file) != kOk) return file.lastError;
  const Status closed = closeDisk(file);
  return file.lastError = closed != kOk ? closed : code;
}

}  // namespace tervane::db

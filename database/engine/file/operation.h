#pragma once

// The frame around every operation on a file, and the record of its first failure.

#include "database/engine/file/file_handle.h"

namespace tervane::db {

/// Clears the last error and opens the disk file unless a lock span or an outer operation holds it. A file
/// that it opened is flushed and closed at its end.
class Operation {
 public:
  Operation(FileHandle& file, Access mode) : file_(file), status_(begin(mode)) {}
  ~Operation() {
    if (opened_) endOperation(kOk);
  }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

  /// 0, or why the operation cannot run.
  Status status() const { return status_; }

  /// Returns `result`, or in place of a success the failure of the flush. Whatever changes a file must end
  /// this way.
  Status endOperation(Status result);

 private:
  /// Most operations run in a lock span that holds the file as they need it; they start here, without a call.
  Status begin(Access mode) {
    const zbase_diskfiletype& disk = file_.disk;
    const bool held =
        disk.isOpen() && !disk.failed && (mode != Access::kUpdate || disk.mode == Access::kUpdate);
    if (!held && !file_.memoryOnly) return beginOperation(mode);
    file_.lastError = kOk;
    return kOk;
  }
  Status beginOperation(Access mode);

  FileHandle& file_;
  bool opened_ = false;
  Status status_;
};

/// Keeps the first failure of an operation and returns it. Recording one flushes and closes the file, which
/// ends a lock span. If that flush fails, its failure is kept instead, and the span goes on failing until it
/// is ended, so that its end cannot report success.
Status recordError(FileHandle& file, Status code);

/// The same, but 0 only asks for the failure kept.
inline Status setError(FileHandle& file, Status code) {
  return code != kOk ? recordError(file, code) : file.lastError;
}

}  // namespace tervane::db

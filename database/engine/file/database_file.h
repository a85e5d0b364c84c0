#pragma once

// The life of a file handle: making, opening, locking, flushing and closing it. Nothing here throws.

#include <memory>

#include "database/engine/file/file_handle.h"

namespace tervane::db {

/// Flushes and closes the file and frees the handle, with its dictionary if it owns that. The result is
/// that of closeDisk().
Status fileDestruct(FileHandle* file);

struct FileDestructor {
  void operator()(FileHandle* file) const { fileDestruct(file); }
};
using FilePtr = std::unique_ptr<FileHandle, FileDestructor>;

/// A handle that is not yet opened or created; an empty path gives a database in memory. After a failure
/// the result is null and the dictionary still the caller's. `code` is always set.
FilePtr fileConstruct(CZbDdz& dictionary, const WideChar* path, bool ownsDictionary, Status& code);

/// Opens a database with the dictionary file, or without one by its own header. `code` is always set.
FilePtr openDatabaseFile(const WideChar* ddzPath, const WideChar* dbPath, bool create, Status& code);

/// Checks an existing file against the handle's dictionary and learns its user types, or creates the file.
bool openOrCreate(FileHandle& file, bool fileExists, Status& code);

/// Replaces the database by an empty one.
Status createFile(FileHandle& file);

/// Opens the disk file and keeps it open until closeDisk(): a lock span. An earlier span is ended first.
Status lockFile(FileHandle& file, Access mode);

/// Closes the disk file, after flushing it if it is open for update. Anything but 0 means that changes
/// did not reach the file.
Status closeDisk(FileHandle& file);

Status flushCache(FileHandle& file);

/// Closes the file and gives the handle another path; the next operation checks what it finds there.
Status switchFile(FileHandle& file, const WideChar* path);

Status setUpdateVersionId(FileHandle& file, uint32_t id);

/// The id for class-id bytes (or null) and a raw object id: a 32-bit number in a file with numeric ids, else
/// text, which in Zb3 needs no terminator once it has the full length. `id` may be unset (see
/// zbase_objidtype::Unset): on success all that a reader looks at is written; on a failure `id` is left as
/// it was.
Status makeKey(FileHandle& file, zbase_objidtype& id, const void* classId, const void* rawId);

}  // namespace tervane::db

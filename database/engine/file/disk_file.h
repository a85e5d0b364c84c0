#pragma once

// A file on disk whose first failure sticks. Its share mode is the lock between processes.

#include <cstdint>

#include "database/engine/file/journal.h"
#include "foundation/io/file.h"

namespace tervane::db {

enum class Access : uint16_t { kRead = 0, kUpdate = 1 };

struct zbase_diskfiletype {
  bool failed = false;  ///< While set, every read, write and seek fails. Opening and creating clear it.
  Access mode = Access::kRead;
  File handle;
  Journal journal;  ///< in a span of a database file open for update; streams have none

  bool isOpen() const { return handle.isOpen(); }
  bool isOpenForUpdate() const { return isOpen() && mode == Access::kUpdate; }
};

/// Replaces any file at `path` by an empty one, open for update.
bool createDisk(zbase_diskfiletype& disk, const WideChar* path);
/// Waits half a second after each failed try.
bool diskOpen(zbase_diskfiletype& disk, const WideChar* path, Access mode, int tries);
/// False if the system reports that written bytes were lost. A span still open is undone.
bool diskClose(zbase_diskfiletype& disk);

/// Begins an update span of the database file open for update: from here each block that the file holds
/// is kept in its journal before it is first overwritten. False if memory runs out.
bool diskBeginSpan(zbase_diskfiletype& disk, const WideChar* path, int pageSize);
/// Keeps the bytes of a range that is about to be written, so that one flush of the journal serves a whole
/// batch of writes.
bool diskKeep(zbase_diskfiletype& disk, int64_t offset, size_t length);
/// Ends the span: with `commit` and a file that has not failed, the span's changes are made durable,
/// otherwise they are undone. True only if they are durable; a span that wrote nothing flushes nothing.
bool diskEndSpan(zbase_diskfiletype& disk, bool commit);

/// These succeed only when the whole length moved.
bool diskRead(zbase_diskfiletype& disk, void* buffer, size_t length);
bool diskReadAt(zbase_diskfiletype& disk, void* buffer, size_t length, int64_t offset);
bool diskWrite(zbase_diskfiletype& disk, const void* data, size_t length);
bool diskWriteAt(zbase_diskfiletype& disk, const void* data, size_t length, int64_t offset);

inline bool diskDelete(const WideChar* path) { return deleteFile(path); }
inline bool diskExists(const WideChar* path) { return fileExists(path); }

}  // namespace tervane::db

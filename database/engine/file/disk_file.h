#pragma once

// A file on disk whose first failure sticks. Its share mode is the lock between processes.

#include <cstdint>

#include "foundation/io/file.h"

namespace tervane::db {

enum class Access : uint16_t { kRead = 0, kUpdate = 1 };

struct zbase_diskfiletype {
  bool failed = false;  ///< While set, every read, write and seek fails. Opening and creating clear it.
  Access mode = Access::kRead;
  File handle;

  bool isOpen() const { return handle.isOpen(); }
  bool isOpenForUpdate() const { return isOpen() && mode == Access::kUpdate; }
};

/// Replaces any file at `path` by an empty one, open for update.
bool createDisk(zbase_diskfiletype& disk, const WideChar* path);
/// Waits half a second after each failed try.
bool diskOpen(zbase_diskfiletype& disk, const WideChar* path, Access mode, int tries);
/// False if the system reports that written bytes were lost.
bool diskClose(zbase_diskfiletype& disk);

/// These succeed only when the whole length moved.
bool diskRead(zbase_diskfiletype& disk, void* buffer, size_t length);
bool diskReadAt(zbase_diskfiletype& disk, void* buffer, size_t length, int64_t offset);
bool diskWrite(zbase_diskfiletype& disk, const void* data, size_t length);
bool diskWriteAt(zbase_diskfiletype& disk, const void* data, size_t length, int64_t offset);

inline bool diskDelete(const WideChar* path) { return deleteFile(path); }
inline bool diskExists(const WideChar* path) { return fileExists(path); }

}  // namespace tervane::db

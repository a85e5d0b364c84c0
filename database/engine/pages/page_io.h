#pragma once

// Whole pages of a disk file or of the memory store, and the free list. A failure here is set directly: it
// stops all further page transfers of the operation, its flush included. Nothing here throws.

#include "database/engine/file/file_handle.h"
#include "database/engine/pages/page_format.h"

namespace tervane::db {

/// Reports the failure and makes it the last error unless there is one, which is then returned instead.
/// Unlike recordError() it neither flushes nor closes.
Status failDirectly(FileHandle& file, Status code, const WideChar* detail);

/// Sizes the handle's work space for a page and empties the cache.
Status allocIoBuffer(FileHandle& file);
/// The work space, zeroed.
uint8_t* blankPage(FileHandle& file);

/// Reads the first `length` bytes of a page.
Status readIo(FileHandle& file, int32_t page, uint8_t* buffer, int length);
Status writeIo(FileHandle& file, int32_t page, const uint8_t* buffer);
/// Keeps a page that is about to be written in the span's journal, without flushing it yet.
Status keepPage(FileHandle& file, int32_t page);

/// The pages that the file really has, which in a damaged one are fewer than its header claims.
int32_t storedPages(const FileHandle& file);

/// The first free page or else a new one; a failure is negative. Both use the work space.
int32_t allocPage(FileHandle& file);
Status freePage(FileHandle& file, int32_t page);

}  // namespace tervane::db

#pragma once

// A whole database as one sequence of bytes. Nothing here throws.

#include <vector>

#include "database/engine/file/database_file.h"

namespace tervane::db {

/// Write the records that pass the filters; 0 or -1. After a failure there are no bytes and no file.
Status writeStreamBuffer(FileHandle& file, std::vector<uint8_t>& bytes);
Status writeStreamFile(FileHandle& file, const WideChar* path);

/// A new database in memory; or null, and the failure in `code`.
FilePtr readStreamBuffer(ByteView bytes, Status& code);
FilePtr readStreamFile(const WideChar* path, Status& code);

/// Saves a stream's records into a database of the same structure. Those saved before a failure stay.
Status readStreamInto(FileHandle& file, const WideChar* path);

}  // namespace tervane::db

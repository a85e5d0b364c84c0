#pragma once

// The sizes of user types. Zb3 items do not carry theirs, so the file has a table behind its header.

#include "database/engine/file/file_handle.h"

namespace tervane::db {

/// Registers the open file's table with the dictionary: the number of its entries, or a failure.
int readUserRecSizes(FileHandle& file);

/// Rewrites the table from the dictionary, as one operation.
Status writeUserRecSizes(FileHandle& file);

/// The same for a file that is open for update; a failure is reported but not recorded.
Status storeUserRecSizes(FileHandle& file);

}  // namespace tervane::db

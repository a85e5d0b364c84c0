#pragma once

// Keeping pages between half full and full. Which items move, and in which order pages are taken and freed,
// decides the bytes of the file. Failures are returned, not recorded. Can throw std::bad_alloc.

#include "database/engine/file/file_handle.h"

namespace tervane::db {

/// The most pages that balancing after one change adds to the file.
inline constexpr int kMaxPagesFromBalancing = 2;

/// Reads every page and takes all the memory that balancing at this position can need, so that a change,
/// once begun, fails only if the disk does.
Status prepareBalancing(FileHandle& file, const Position& at);

/// For a data page that has outgrown the page size. Its last object stays, and so does its index key.
Status splitDataPage(FileHandle& file, const Position& at);

/// For a data page that is half full or less, or empty.
Status mergeDataPage(FileHandle& file, const Position& at);

/// For a data page whose last object has changed. Afterwards the position may be out of date.
Status updateIndexKey(FileHandle& file, const Position& at);

}  // namespace tervane::db

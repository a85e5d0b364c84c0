#pragma once

// Finding positions in the three levels. Failures are returned, not recorded. Can throw std::bad_alloc.

#include "database/engine/file/file_handle.h"
#include "database/engine/tree/key.h"

namespace tervane::db {

inline constexpr Status kFound = 0;
inline constexpr Status kNotFound = 1;

/// Goes to the first object whose key is not below the sorted part `key`: kFound when it has that key,
/// kNotFound when not, or a failure. The end record is never found, and keys beyond it stop on it.
Status locateKey(FileHandle& file, ByteView key, Position& at);
Status locateFirst(FileHandle& file, Position& at);

/// The index page `step` (1 or -1) root entries away from the position's, which must exist.
Status loadIndexBeside(FileHandle& file, const Position& at, int step, IndexSlot*& slot);

/// These give 1 when they moved, 0 at the end of the file, or a failure. A step to another page goes to
/// the nearest object there.
Status nextDataPage(FileHandle& file, Position& at);
Status prevDataPage(FileHandle& file, Position& at);
Status stepNextObj(FileHandle& file, Position& at);
Status stepPrevObj(FileHandle& file, Position& at);

}  // namespace tervane::db

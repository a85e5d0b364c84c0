#pragma once

// Growing the block of a container. Every container of the interface is left empty when it cannot grow,
// so these functions release the old block when they fail, and the owner only has to clear its counts.

#include "foundation/io/bytes.h"

namespace tervane {

/// growBlock(), except that a failure releases `block`.
void* growOrRelease(void* block, size_t size);

/// Grows `block`, which has `size` bytes, to at least `newSize` and copies `bytes` to `offset` in it.
/// `bytes` may lie inside the block itself. Returns the block, or null after releasing it.
void* growAndCopy(void* block, size_t size, size_t newSize, size_t offset, ByteView bytes);

}  // namespace tervane

#pragma once

// The pages of a database that has no file. Nothing here throws.

#include <cstdint>
#include <vector>

#include "foundation/memory/allocator.h"
#include "tervane/database/failure_codes.h"

namespace tervane::db {

struct zbase_vbuftype {
  std::vector<Block<uint8_t>> pages;  ///< those from `count` on are reserved
  int32_t count = 0;
  int pageSize = 0;
};

/// Empties the store.
void vbufInit(zbase_vbuftype& store, int pageSize);

/// Sees to it that adding `count` pages cannot fail.
Status vbufReserve(zbase_vbuftype& store, int32_t count);
/// Adds zeroed pages.
Status vbufAlloc(zbase_vbuftype& store, int32_t count);

/// Copy from and to the start of a page.
Status vbufRead(const zbase_vbuftype& store, int32_t page, void* buffer, int length);
Status vbufWrite(zbase_vbuftype& store, int32_t page, const void* data, int length);

}  // namespace tervane::db

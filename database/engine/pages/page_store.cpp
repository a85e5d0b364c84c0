/*
 * Holds the pages of a memory database as separately allocated, zeroed blocks that are addressed
 * by page number. Reserving adds blocks behind `count`, and allocating reserves first and then
 * raises `count`, which is the limit for reads and writes.
 */
#include "database/engine/pages/page_store.h"

#include <cstring>

#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

constexpr int kMinPageSize = 10;

bool holds(const zbase_vbuftype& store, int32_t page) { return page >= 0 && page < store.count; }

}  // namespace

void vbufInit(zbase_vbuftype& store, int pageSize) { store = {.pageSize = pageSize}; }

// Blocks reserved earlier are used up first: with 5 pages in use and 8 held, a request for 4 needs
// 9 and allocates one block.
Status vbufReserve(zbase_vbuftype& store, int32_t count) {
  if (store.pageSize < kMinPageSize) return zb_report_error(kUnclassified, WIDE("(Vbuf-alloc/pageSize)"));
  const size_t held = store.pages.size();
  const size_t wanted = static_cast<size_t>(store.count) + count;
  if (wanted <= held) return kOk;
  if (!guarded([&] { store.pages.resize(wanted); }))
    return zb_report_error(kOutOfMemory, WIDE("(Vbuf-alloc/outOfMemory)"));

  for (size_t i = held; i < wanted; ++i) {
    store.pages[i].reset(static_cast<uint8_t*>(allocateZeroed(store.pageSize)));
    if (store.pages[i]) continue;
    // Dropping the new slots frees the blocks already made for them, so no slot is left without a
    // block and the store is as before.
    store.pages.resize(held);
    return zb_report_error(kOutOfMemory, WIDE("(Vbuf-alloc/allocPage)"));
  }
  return kOk;
}

Status vbufAlloc(zbase_vbuftype& store, int32_t count) {
  const Status status = vbufReserve(store, count);
  if (status == kOk) store.count += count;
  return status;
}

Status vbufRead(const zbase_vbuftype& store, int32_t page, void* buffer, int length) {
  if (length > store.pageSize)
    return zb_report_error(kUnclassified, WIDE("(Virtual buffer read out of page size)"));
  if (!holds(store, page))
    return zb_report_error(kUnclassified, WIDE("(Virtual buffer read out of page range)"));
  std::memcpy(buffer, store.pages[page].get(), length);
  return kOk;
}

Status vbufWrite(zbase_vbuftype& store, int32_t page, const void* data, int length) {
  if (length > store.pageSize)
    return zb_report_error(kUnclassified, WIDE("(Virtual buffer write out of page size)"));
  if (!holds(store, page))
    return zb_report_error(kUnclassified, WIDE("(Virtual buffer write out of page range)"));
  // A shorter length leaves the rest of the page unchanged.
  std::memcpy(store.pages[page].get(), data, length);
  return kOk;
}

}  // namespace tervane::db

/*
 * Keeps each global block in one allocation: a header with size and lock count, then the bytes.
 * The handle points to the bytes, so locking returns it unchanged, while freeing must step back to
 * the header.
 */
#include "platform/linux/kernel/memory.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

#include "platform/linux/kernel/errors.h"

namespace {

/// Stands right before a global block's bytes, whose address is the handle.
struct alignas(std::max_align_t) GlobalHeader {
  size_t size;
  int locks;
};

GlobalHeader& headerOf(HGLOBAL block) { return static_cast<GlobalHeader*>(block)[-1]; }

}  // namespace

size_t _msize(void* block) { return malloc_usable_size(block); }

HGLOBAL GlobalAlloc(UINT, SIZE_T size) {
  // The bound keeps the sum from overflowing.
  void* memory = size < PTRDIFF_MAX / 2 ? std::calloc(sizeof(GlobalHeader) + size, 1) : nullptr;
  if (memory != nullptr) return new (memory) GlobalHeader{size, 0} + 1;
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL block) { return block != nullptr ? headerOf(block).size : 0; }

void* GlobalLock(HGLOBAL block) {
  if (GlobalSize(block) == 0) return nullptr;
  ++headerOf(block).locks;
  return block;
}

// After two locks, unlocking gives TRUE, then FALSE; the count stops at 0.
BOOL GlobalUnlock(HGLOBAL block) {
  return block != nullptr && headerOf(block).locks > 0 && --headerOf(block).locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  if (block != nullptr) std::free(&headerOf(block));
  return nullptr;
}

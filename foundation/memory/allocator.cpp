#include "foundation/memory/allocator.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kernel.h"
#include "tervane/foundation/allocation_hook.h"

namespace tervane {
namespace {

tervane_allocation_hook allocationHook = nullptr;

bool isGranted(size_t size) { return size <= kMaxBlockSize && mayAllocate(size); }

// The C runtimes differ on what a request for no bytes means.
size_t atLeastOne(size_t size) { return std::max<size_t>(size, 1); }

}  // namespace

bool mayAllocate(size_t size) { return allocationHook == nullptr || allocationHook(size); }

void* allocate(size_t size) { return isGranted(size) ? std::malloc(atLeastOne(size)) : nullptr; }

void* allocateZeroed(size_t size) { return isGranted(size) ? std::calloc(atLeastOne(size), 1) : nullptr; }

void* reallocate(void* block, size_t size) {
  return isGranted(size) ? std::realloc(block, atLeastOne(size)) : nullptr;
}

void* growBlock(void* block, size_t size) {
  if (block == nullptr) return allocate(size);
  if (!isGranted(size)) return nullptr;
  const size_t room = _msize(block);
  if (size <= room) return block;
  void* grown = std::realloc(block, std::clamp(room + room / 2, size, kMaxBlockSize));
  return grown != nullptr ? grown : std::realloc(block, size);
}

void release(void* block) { std::free(block); }

}  // namespace tervane

void tervane_set_allocation_hook(tervane_allocation_hook hook) { tervane::allocationHook = hook; }

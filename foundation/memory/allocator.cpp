/*
 * Puts a size limit, an optional hook and a count of refusals in front of the C runtime's heap.
 * Refused and failed requests raise a counter of the thread, which ShortageWatch compares with its
 * value at the start. One atomic slot holds a released block for reuse; whoever exchanges it out
 * owns it.
 */
#include "foundation/memory/allocator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/kernel.h"
#include "tervane/foundation/allocation_hook.h"

namespace tervane {

tervane_allocation_hook detail::allocationHook = nullptr;
std::atomic<void*> detail::kept{nullptr};

namespace {

using detail::allocationHook;
using detail::kept;

thread_local uint64_t refusals = 0;

bool isGranted(size_t size) {
  if (size <= kMaxBlockSize && mayAllocate(size)) return true;
  ++refusals;
  return false;
}

void* counted(void* block) {
  if (block == nullptr) ++refusals;
  return block;
}

// The C runtimes differ on what a request for no bytes means.
size_t atLeastOne(size_t size) { return std::max<size_t>(size, 1); }

}  // namespace

bool mayAllocate(size_t size) { return allocationHook == nullptr || allocationHook(size); }

void* allocate(size_t size) { return isGranted(size) ? counted(std::malloc(atLeastOne(size))) : nullptr; }

void* allocateZeroed(size_t size) {
  return isGranted(size) ? counted(std::calloc(atLeastOne(size), 1)) : nullptr;
}

void* reallocate(void* block, size_t size) {
  return isGranted(size) ? counted(std::realloc(block, atLeastOne(size))) : nullptr;
}

void* growBlock(void* block, size_t size) {
  if (block == nullptr) return allocate(size);
  if (!isGranted(size)) return nullptr;
  const size_t room = _msize(block);
  // The heap itself knows the spare room, so owners need not record it.
  if (size <= room) return block;
  // From a room of 1000, a request for 1001 bytes gets 1500 and one for 4000 gets 4000.
  void* grown = std::realloc(block, std::clamp(room + room / 2, size, kMaxBlockSize));
  // The old block is still valid here, so the exact size is tried, and only its failure counts.
  return grown != nullptr ? grown : counted(std::realloc(block, size));
}

void release(void* block) { std::free(block); }

void* detail::allocateKeptFromHeap(size_t size, void* taken) {
  // A block taken was taken where the hook was unset and the size granted.
  if (taken == nullptr) {
    if (!isGranted(size)) return nullptr;
    // This cheap look avoids an exchange on an empty slot. Another thread may still empty it
    // first, hence the second test.
    if (kept.load(std::memory_order_relaxed) != nullptr) {
      if (void* block = kept.exchange(nullptr, std::memory_order_acquire)) {
        size_t room = 0;
        std::memcpy(&room, block, sizeof room);
        if (room >= size) return block;
        taken = block;
      }
    }
  }
  // Puts the block that was too small back for a later request, and frees any that another thread
  // has stored meanwhile.
  if (taken != nullptr) std::free(kept.exchange(taken, std::memory_order_acq_rel));
  return counted(std::malloc(atLeastOne(size)));
}

// Null goes in with size 0, which is below the smallest size kept and so leads to release().
void releaseKept(void* block) { releaseKept(block, block != nullptr ? _msize(block) : 0); }

// Clears the last error so that an earlier shortage is not blamed on the work being watched.
ShortageWatch::ShortageWatch() : refusalsBefore_(refusals) { SetLastError(ERROR_SUCCESS); }

bool ShortageWatch::ranOut() const {
  const DWORD error = GetLastError();
  return refusals != refusalsBefore_ || error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY;
}

}  // namespace tervane

void tervane_set_allocation_hook(tervane_allocation_hook hook) { tervane::detail::allocationHook = hook; }

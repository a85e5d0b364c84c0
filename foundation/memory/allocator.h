#pragma once

// The one heap of the library. Every block that a record owns or a caller receives comes from here, so any
// exported free function frees any block. Nothing here throws: exhausted memory gives null.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "tervane/foundation/allocation_hook.h"

namespace tervane {

/// No block reaches 2 GiB, because sizes and counts are signed 32-bit numbers throughout the interface.
/// Larger requests, negative sizes converted to size_t among them, fail like exhausted memory.
inline constexpr size_t kMaxBlockSize = 0x7FFFFFFF;

/// A size of 0 still gives a block.
void* allocate(size_t size);
void* allocateZeroed(size_t size);

/// Resizes `block`, which may be null, keeping its contents. On failure `block` stays valid.
void* reallocate(void* block, size_t size);

/// Like reallocate(), for blocks that grow bit by bit: never shrinks, and takes spare room in proportion,
/// so that any series of enlargements costs linear time whatever capacity the owner shows.
void* growBlock(void* block, size_t size);

/// Null is ignored.
void release(void* block);

/// For blocks that come and go one at a time, such as the handle of each record read in turn: the library
/// keeps the last block released here, up to kMaxKeptSize bytes, for the next allocateKept() that it has
/// room for, on whichever thread. That allocation asks the allocation hook as allocate() does and fails as
/// it does; a kept block only spares it the heap. Both kinds of block can be freed by either release
/// function. The kept block stays until the process ends.
inline constexpr size_t kMaxKeptSize = 1024;
inline void* allocateKept(size_t size);
void releaseKept(void* block);
/// releaseKept() for a block that the caller knows holds at least `size` bytes, mostly the size it was asked
/// for, which spares asking the heap for it. A kept block then serves requests up to that size.
inline void releaseKept(void* block, size_t size);

/// Whether the allocation hook, if there is one, lets an allocation of `size` bytes go ahead.
bool mayAllocate(size_t size);

/// Tells whether memory ran out for the thread since the watch was made: this heap refused a block, or a
/// system call set the last error to say so. For work that cannot tell exhausted memory from other failures,
/// such as a decoder that gives up or a setter without a result. Clears the thread's last error.
class ShortageWatch {
 public:
  ShortageWatch();
  bool ranOut() const;

 private:
  uint64_t refusalsBefore_;
};

namespace detail {

/// The hook that tervane_set_allocation_hook() set, or null.
extern tervane_allocation_hook allocationHook;
/// The last block given to releaseKept(), with its size in its first bytes; reachable from a global, so that
/// leak checkers count it as held.
extern std::atomic<void*> kept;
/// allocateKept() where the kept block does not serve at once: `taken` is the block taken from the slot, if
/// any, which was too small.
void* allocateKeptFromHeap(size_t size, void* taken);

}  // namespace detail

// A record is made and released for every step of a walk, so the way through the kept block is inline.
inline void* allocateKept(size_t size) {
  // Without a hook every size up to the largest kept is granted.
  if (detail::allocationHook == nullptr && size <= kMaxKeptSize &&
      detail::kept.load(std::memory_order_relaxed) != nullptr) {
    void* const block = detail::kept.exchange(nullptr, std::memory_order_acquire);
    size_t room = 0;
    if (block != nullptr) std::memcpy(&room, block, sizeof room);
    if (room >= size && block != nullptr) return block;
    return detail::allocateKeptFromHeap(size, block);
  }
  return detail::allocateKeptFromHeap(size, nullptr);
}

inline void releaseKept(void* block, size_t size) {
  if (size < sizeof size || size > kMaxKeptSize) return release(block);
  std::memcpy(block, &size, sizeof size);
  // Mostly the slot is empty: the record released was made from the block kept before.
  if (void* replaced = detail::kept.exchange(block, std::memory_order_acq_rel)) release(replaced);
}

template <class T>
T* allocateArray(size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  return count > kMaxBlockSize / sizeof(T) ? nullptr : static_cast<T*>(allocate(count * sizeof(T)));
}

template <class T>
T* growArray(T* items, size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  return count > kMaxBlockSize / sizeof(T) ? nullptr : static_cast<T*>(growBlock(items, count * sizeof(T)));
}

struct BlockReleaser {
  void operator()(void* block) const { release(block); }
};

/// Owns a block of this heap.
template <class T>
using Block = std::unique_ptr<T, BlockReleaser>;

}  // namespace tervane

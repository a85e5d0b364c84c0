#include "foundation/memory/growth.h"

#include "foundation/memory/allocator.h"

namespace tervane {

void* growOrRelease(void* block, size_t size) {
  void* grown = growBlock(block, size);
  if (grown == nullptr) release(block);
  return grown;
}

void* growAndCopy(void* block, size_t size, size_t newSize, size_t offset, ByteView bytes) {
  // A source below the block wraps round to a huge distance, so one comparison covers both sides.
  const uintptr_t distance = reinterpret_cast<uintptr_t>(bytes.data()) - reinterpret_cast<uintptr_t>(block);
  const bool movesWithBlock = distance < size;

  auto* grown = static_cast<uint8_t*>(growOrRelease(block, newSize));
  if (grown != nullptr && !bytes.empty()) {
    std::memmove(grown + offset, movesWithBlock ? grown + distance : bytes.data(), bytes.size());
  }
  return grown;
}

}  // namespace tervane

/*
 * Hands out blocks by moving a pointer through a list of chunks. A request that does not fit
 * starts a new chunk, and the rest of the old one lies idle until release() returns to the first.
 */
#include "database/engine/tree/slot_arena.h"

#include <algorithm>
#include <new>
#include <utility>

#include "foundation/memory/allocator.h"

namespace tervane::db {

SlotArena::~SlotArena() {
  release();
  tervane::release(first_);
}

void SlotArena::release() {
  if (first_ == nullptr) return;
  // The link is read before its chunk is freed.
  for (Chunk* chunk = first_->next; chunk != nullptr;) tervane::release(std::exchange(chunk, chunk->next));
  first_->next = nullptr;
  last_ = first_;
  startIn(first_);
}

void* SlotArena::takeFromNewChunk(size_t size) {
  const size_t wanted = first_ == nullptr ? kFirstChunk : kChunk;
  // A block larger than the usual chunk gets a chunk of its own size.
  const size_t chunkSize = std::max(wanted, kChunkHead + size);
  auto* chunk = static_cast<Chunk*>(tervane::allocate(chunkSize));
  if (chunk == nullptr) throw std::bad_alloc();
  *chunk = {nullptr, chunkSize};
  if (first_ == nullptr)
    first_ = chunk;
  else
    last_->next = chunk;
  last_ = chunk;
  startIn(chunk);
  void* block = next_;
  next_ += size;
  return block;
}

void SlotArena::startIn(Chunk* chunk) {
  next_ = reinterpret_cast<uint8_t*>(chunk) + kChunkHead;
  end_ = reinterpret_cast<uint8_t*>(chunk) + chunk->size;
}

}  // namespace tervane::db

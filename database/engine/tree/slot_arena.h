#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tervane::db {

/// Memory for a pool's slots and their first blocks of bytes and item ends, handed out in the order asked
/// for from chunks taken from the heap, and given back all at once when the pool is released. A page that
/// comes in thus gets its slot, its bytes and its ends side by side, as a fresh heap would lay them, for a
/// fraction of the heap's work. Every chunk comes from the library's heap and asks the allocation hook as any
/// block does.
///
/// Between releases the arena keeps its first chunk, kFirstChunk bytes, for the next span's first pages,
/// and nothing else: a host that holds many files open pays that, twice a file (its index and data pools),
/// while no span runs.
class SlotArena {
 public:
  /// Blocks are aligned as the heap aligns them.
  static constexpr size_t kAlignment = 16;
  static constexpr size_t kFirstChunk = 40 << 10;
  /// Below the size from which the C heap maps each block of its own, so that chunks come from its heap.
  static constexpr size_t kChunk = (128 << 10) - 64;

  SlotArena() = default;
  ~SlotArena();
  SlotArena(const SlotArena&) = delete;
  SlotArena& operator=(const SlotArena&) = delete;

  /// `size` bytes, aligned to kAlignment, valid until release(). Can throw std::bad_alloc and then
  /// changes nothing.
  void* take(size_t size) {
    const size_t rounded = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (rounded > static_cast<size_t>(end_ - next_)) return takeFromNewChunk(rounded);
    void* block = next_;
    next_ += rounded;
    return block;
  }

  /// Gives back every block, frees every chunk but the first and starts again at its start.
  void release();

 private:
  struct Chunk {
    Chunk* next;
    size_t size;
  };
  static constexpr size_t kChunkHead = (sizeof(Chunk) + kAlignment - 1) & ~(kAlignment - 1);

  void* takeFromNewChunk(size_t size);
  void startIn(Chunk* chunk);

  Chunk* first_ = nullptr;
  Chunk* last_ = nullptr;
  uint8_t* next_ = nullptr;
  uint8_t* end_ = nullptr;
};

/// For a container whose first block comes from a slot arena: later ones, after it has grown, come from the
/// heap, and the arena's block is left to the arena. Without an arena it is the heap's allocator.
template <class T>
class FirstFromArena {
 public:
  using value_type = T;
  using is_always_equal = std::false_type;
  using propagate_on_container_move_assignment = std::false_type;
  using propagate_on_container_swap = std::false_type;

  FirstFromArena() = default;
  explicit FirstFromArena(SlotArena* arena) : arena_(arena) {}

  T* allocate(size_t count) {
    if (arena_ == nullptr || taken_ != nullptr) return std::allocator<T>().allocate(count);
    taken_ = static_cast<T*>(arena_->take(count * sizeof(T)));
    return taken_;
  }
  void deallocate(T* block, size_t count) {
    if (block != taken_) std::allocator<T>().deallocate(block, count);
  }

  // Two are equal where each can give back what the other took.
  bool operator==(const FirstFromArena& other) const {
    return arena_ == other.arena_ && taken_ == other.taken_;
  }

 private:
  SlotArena* arena_ = nullptr;
  T* taken_ = nullptr;  ///< the block from the arena, once taken
};

}  // namespace tervane::db

#pragma once

#include <cstddef>
#include <cstdint>

namespace tervane::db {

/// The bytes of a page's items, in a block that keeps room in front of them for the page's head, so that
/// a page can be read from the file straight into place. It grows as a std::vector of bytes does, from the
/// same heap: reserve() to the size asked, an insertion beyond the capacity to the larger of twice the size
/// and what it needs. Growing can throw std::bad_alloc and then changes nothing; nothing else allocates.
/// The first block may be lent by its owner (see lend()); the bytes never free such a block.
class PageBytes {
 public:
  /// The room in front of the bytes. The bytes lie 8 bytes into the block, so they are aligned for values
  /// of up to 8 bytes, not as the block itself is.
  static constexpr size_t kFrontRoom = 8;

  PageBytes() = default;
  ~PageBytes();
  PageBytes(const PageBytes&) = delete;
  PageBytes& operator=(const PageBytes&) = delete;

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  /// Null while there is no block.
  const uint8_t* data() const { return bytes_; }
  uint8_t* data() { return bytes_; }

  void clear() { size_ = 0; }
  /// Takes `block`, of kFrontRoom + `capacity` bytes and aligned as the heap aligns, as the block while there
  /// is none yet. Its owner keeps it and frees it; it must outlive the bytes or their growth past it,
  /// whichever comes first.
  void lend(void* block, size_t capacity);
  void reserve(size_t capacity);
  /// Makes room for `length` bytes at `at`, zeroed, and gives their place.
  uint8_t* insert(size_t at, size_t length);
  /// Copies `length` bytes to the end. Bytes that lie already right behind the last one, within the
  /// capacity, are taken as they are.
  void append(const uint8_t* from, size_t length);
  /// `at + length` lies within the bytes.
  void erase(size_t at, size_t length);

 private:
  /// The capacity for `length` bytes more, as a vector of bytes grows; throws std::bad_alloc past the
  /// largest capacity.
  size_t grownCapacity(size_t length) const;
  /// Moves the bytes to a block for `capacity`, with a gap of `gap` bytes at `at`, and gives the old
  /// bytes, which the caller releases: null where the old block was lent.
  uint8_t* regrow(size_t capacity, size_t at, size_t gap);
  static void release(uint8_t* bytes);

  uint8_t* bytes_ = nullptr;  ///< kFrontRoom behind the start of the block
  size_t size_ = 0;
  size_t capacity_ = 0;
  bool lent_ = false;  ///< the block is its owner's
};

}  // namespace tervane::db

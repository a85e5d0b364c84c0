#include "database/engine/tree/page_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace tervane::db {
namespace {

/// As for a vector of bytes, no capacity passes what a signed size holds, so that no sum of sizes wraps.
constexpr size_t kMaxCapacity = PTRDIFF_MAX - PageBytes::kFrontRoom;

}  // namespace

PageBytes::~PageBytes() {
  if (!lent_) release(bytes_);
}

void PageBytes::lend(void* block, size_t capacity) {
  bytes_ = static_cast<uint8_t*>(block) + kFrontRoom;
  capacity_ = capacity;
  lent_ = true;
}

void PageBytes::release(uint8_t* bytes) {
  if (bytes != nullptr) ::operator delete(bytes - kFrontRoom);
}

void PageBytes::reserve(size_t capacity) {
  if (capacity > capacity_) release(regrow(capacity, size_, 0));
}

uint8_t* PageBytes::insert(size_t at, size_t length) {
  if (length == 0) return bytes_ + at;
  if (length > capacity_ - size_) {
    release(regrow(grownCapacity(length), at, length));
  } else {
    std::memmove(bytes_ + at + length, bytes_ + at, size_ - at);
  }
  size_ += length;
  std::memset(bytes_ + at, 0, length);
  return bytes_ + at;
}

void PageBytes::append(const uint8_t* from, size_t length) {
  if (length == 0) return;
  if (from == bytes_ + size_ && length <= capacity_ - size_) {
    size_ += length;
    return;
  }
  // `from` may lie in the block itself, such as a page read into the room in front of the bytes.
  uint8_t* old = length > capacity_ - size_ ? regrow(grownCapacity(length), size_, 0) : nullptr;
  std::memmove(bytes_ + size_, from, length);
  size_ += length;
  release(old);
}

void PageBytes::erase(size_t at, size_t length) {
  if (length == 0) return;
  std::memmove(bytes_ + at, bytes_ + at + length, size_ - at - length);
  size_ -= length;
}

size_t PageBytes::grownCapacity(size_t length) const {
  if (length > kMaxCapacity - size_) throw std::bad_alloc();
  return std::min(size_ + std::max(size_, length), kMaxCapacity);
}

uint8_t* PageBytes::regrow(size_t capacity, size_t at, size_t gap) {
  if (capacity > kMaxCapacity) throw std::bad_alloc();
  auto* block = static_cast<uint8_t*>(::operator new(kFrontRoom + capacity));
  uint8_t* bytes = block + kFrontRoom;
  if (size_ > 0) {
    std::memcpy(bytes, bytes_, at);
    std::memcpy(bytes + at + gap, bytes_ + at, size_ - at);
  }
  capacity_ = capacity;
  uint8_t* const old = std::exchange(bytes_, bytes);
  return std::exchange(lent_, false) ? nullptr : old;
}

}  // namespace tervane::db

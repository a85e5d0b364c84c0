#include "database/engine/records/record.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

#include "foundation/memory/allocator.h"
#include "foundation/memory/guard.h"

namespace tervane::db {

RecordBytes::RecordBytes(const RecordBytes& source) {
  assign(source);
  copyIndex(source);
}

RecordBytes::RecordBytes(RecordBytes&& source) {
  if (!source.owned_) {
    assign(std::as_const(source));
    copyIndex(source);
    return;
  }
  bytes_ = std::exchange(source.bytes_, nullptr);
  size_ = std::exchange(source.size_, 0);
  capacity_ = std::exchange(source.capacity_, 0);
  owned_ = std::exchange(source.owned_, false);
  copyIndex(source);
  source.dropIndex();
}

RecordBytes& RecordBytes::operator=(const RecordBytes& source) {
  if (this != &source) {
    assign(source);
    copyIndex(source);
  }
  return *this;
}

RecordBytes& RecordBytes::operator=(RecordBytes&& source) {
  if (this == &source) return *this;
  if (!source.owned_) return *this = source;
  if (owned_) release(bytes_);
  bytes_ = std::exchange(source.bytes_, nullptr);
  size_ = std::exchange(source.size_, 0);
  capacity_ = std::exchange(source.capacity_, 0);
  owned_ = std::exchange(source.owned_, false);
  copyIndex(source);
  source.dropIndex();
  return *this;
}

void RecordBytes::useRoom(uint8_t* room, size_t capacity) {
  if (owned_) release(bytes_);
  dropIndex();
  bytes_ = room;
  size_ = 0;
  capacity_ = capacity;
  owned_ = false;
}

void RecordBytes::moveTo(size_t capacity) {
  auto* moved = static_cast<uint8_t*>(allocate(capacity));
  if (moved == nullptr) throw std::bad_alloc();
  if (size_ > 0) std::memcpy(moved, bytes_, size_);
  if (owned_) release(bytes_);
  bytes_ = moved;
  capacity_ = capacity;
  owned_ = true;
}

void RecordBytes::reserve(size_t capacity) {
  dropIndex();
  if (capacity > capacity_) moveTo(capacity);
}

void RecordBytes::assign(ByteView bytes) {
  dropIndex();
  if (bytes.size() > capacity_) {
    // None of the old bytes stays, so none is copied.
    size_ = 0;
    moveTo(bytes.size());
  }
  if (!bytes.empty()) std::memmove(bytes_, bytes.data(), bytes.size());
  size_ = bytes.size();
}

void RecordBytes::resize(size_t size) {
  dropIndex();
  if (size > size_) insert(end(), size - size_, 0);
  size_ = size;
}

void RecordBytes::insert(const uint8_t* at, size_t count, uint8_t value) {
  dropIndex();
  if (count == 0) return;
  const auto offset = static_cast<size_t>(at - bytes_);
  if (size_ + count > capacity_) moveTo(std::max(size_ + count, 2 * capacity_));
  std::memmove(bytes_ + offset + count, bytes_ + offset, size_ - offset);
  std::memset(bytes_ + offset, value, count);
  size_ += count;
}

void RecordBytes::erase(const uint8_t* first, const uint8_t* last) {
  dropIndex();
  const auto offset = static_cast<size_t>(first - bytes_);
  const auto count = static_cast<size_t>(last - first);
  if (count == 0) return;
  std::memmove(bytes_ + offset, bytes_ + offset + count, size_ - offset - count);
  size_ -= count;
}

void RecordBytes::copyIndex(const RecordBytes& source) {
  std::copy(std::begin(source.itemEnds_), std::end(source.itemEnds_), itemEnds_);
  indexState_ = source.indexState_;
}

RecordPtr recWithRoom(size_t room) {
  RecordPtr record(recMakeWithRoom(room));
  record->data.useRoom(reinterpret_cast<uint8_t*>(record.get() + 1), room);
  return record;
}

RecordPtr recInit() {
  return guarded(nullptr, [] { return RecordPtr(new Record); });
}

RecordPtr recCopyConstruct(const Record& source) {
  return guarded(nullptr, [&] { return std::make_unique<Record>(source); });
}

bool recCopy(Record& target, const Record& source) {
  return guarded([&] { target = Record(source); });
}

Status recSetData(Record& record, ByteView data) {
  if (guarded([&] { record.data.assign(data); })) return kOk;
  recResetData(record);
  return kOutOfMemory;
}

}  // namespace tervane::db

void* zbase_record_handletype::operator new(size_t size) {
  if (void* block = tervane::allocate(size)) return block;
  throw std::bad_alloc();
}

void zbase_record_handletype::operator delete(void* block) { tervane::release(block); }

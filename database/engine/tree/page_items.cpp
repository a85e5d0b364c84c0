#include "database/engine/tree/page_items.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tervane::db {
namespace {

template <class Items>
void reserveInSteps(Items& items, size_t count) {
  if (count > items.capacity()) items.reserve(std::max(count, items.capacity() + items.capacity() / 4));
}

/// As for a vector, no capacity passes what a signed size holds in bytes.
constexpr size_t kMaxEnds = PTRDIFF_MAX / sizeof(int32_t);

}  // namespace

ItemEnds::~ItemEnds() {
  if (own_) ::operator delete(ends_);
}

void ItemEnds::reserve(size_t capacity) {
  if (capacity > capacity_) regrow(capacity, size_, 0);
}

void ItemEnds::insert(size_t at, const int32_t* from, size_t count) {
  if (count == 0) return;
  if (count > capacity_ - size_) {
    regrow(grownCapacity(count), at, count);
  } else {
    std::memmove(ends_ + at + count, ends_ + at, (size_ - at) * sizeof(int32_t));
  }
  std::memcpy(ends_ + at, from, count * sizeof(int32_t));
  size_ += count;
}

void ItemEnds::erase(size_t at, size_t count) {
  if (count == 0) return;
  std::memmove(ends_ + at, ends_ + at + count, (size_ - at - count) * sizeof(int32_t));
  size_ -= count;
}

size_t ItemEnds::grownCapacity(size_t count) const {
  if (count > kMaxEnds - size_) throw std::bad_alloc();
  return std::min(size_ + std::max(size_, count), kMaxEnds);
}

void ItemEnds::regrow(size_t capacity, size_t at, size_t gap) {
  if (capacity > kMaxEnds) throw std::bad_alloc();
  auto* ends = static_cast<int32_t*>(::operator new(capacity * sizeof(int32_t)));
  if (size_ > 0) {
    std::memcpy(ends, ends_, at * sizeof(int32_t));
    std::memcpy(ends + at + gap, ends_ + at, (size_ - at) * sizeof(int32_t));
  }
  if (own_) ::operator delete(ends_);
  ends_ = ends;
  capacity_ = capacity;
  own_ = true;
}

void PageItems::changed() { ++version_; }

uint8_t* PageItems::pageRoom(int head, int pageSize) {
  const bool fits = head <= static_cast<int>(PageBytes::kFrontRoom) &&
                    pageSize - head <= static_cast<int>(bytes_.capacity());
  return bytes_.size() == 0 && fits ? bytes_.data() - head : nullptr;
}

void PageItems::clear() {
  changed();
  bytes_.clear();
  ends_.clear();
}

void PageItems::reserve(int bytes, int items) {
  reserveInSteps(bytes_, bytes);
  ends_.useRoom(bytes_.endsRoom());
  reserveInSteps(ends_, items);
}

void PageItems::appendMeasured(ByteView stored, const int32_t* ends, int count) {
  changed();
  const int start = size();
  bytes_.append(stored.data(), stored.size());
  ends_.useRoom(bytes_.endsRoom());
  if (start == 0) {
    ends_.insert(ends_.size(), ends, count);
    return;
  }
  for (const int32_t end : std::span(ends, count)) ends_.push_back(start + end);
}

uint8_t* PageItems::insertAt(int index, int length) {
  changed();
  ends_.insert(index, offset(index));
  return resize(index, length);
}

uint8_t* PageItems::resize(int index, int length) {
  changed();
  const int start = offset(index);
  const int growth = length - (ends_[index] - start);
  if (growth > 0) {
    bytes_.insert(start, growth);
    ends_.useRoom(bytes_.endsRoom());
  }
  if (growth < 0) bytes_.erase(start, -growth);
  shiftEnds(index, growth);
  return bytes_.data() + start;
}

void PageItems::deleteAt(int index) {
  changed();
  resize(index, 0);
  ends_.erase(index, 1);
}

void PageItems::takeLeading(PageItems& source, int count) {
  changed();
  source.changed();
  const int moved = source.offset(count);
  for (int i = 0; i < count; ++i) ends_.push_back(size() + source.ends_[i]);
  bytes_.append(source.bytes_.data(), moved);
  ends_.useRoom(bytes_.endsRoom());
  source.bytes_.erase(0, moved);
  source.ends_.erase(0, count);
  source.shiftEnds(0, -moved);
}

void PageItems::takeInFront(PageItems& source) {
  changed();
  shiftEnds(0, source.size());
  ends_.insert(0, source.ends_.data(), source.ends_.size());
  std::copy_n(source.bytes_.data(), source.size(), bytes_.insert(0, source.size()));
  ends_.useRoom(bytes_.endsRoom());
  source.clear();
}

void PageItems::shiftEnds(int from, int by) {
  for (int32_t& end : ends_.all().subspan(from)) end += by;
}

}  // namespace tervane::db

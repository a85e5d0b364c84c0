/*
 * Packs items end to end in one run of bytes and keeps beside it the running total at which each
 * ends, so that an item's length is the difference of two neighbouring ends. Edits raise the
 * version, which makes places noted earlier stale, and keep bytes and ends in step: the last end
 * equals the byte count.
 */
#include "database/engine/tree/page_items.h"

#include <algorithm>

namespace tervane::db {
namespace {

// Asks for at least a quarter more, so that small additions do not reallocate each time: at a
// capacity of 4096, a count of 4100 reserves 5120.
template <class Items>
void reserveInSteps(Items& items, size_t count) {
  if (count > items.capacity()) items.reserve(std::max(count, items.capacity() + items.capacity() / 4));
}

}  // namespace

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

void PageItems::reserveForPage(int pageSize) {
  if (arena_ != nullptr && bytes_.capacity() == 0)
    bytes_.lend(arena_->take(PageBytes::kFrontRoom + pageSize), pageSize);
  reserveInSteps(bytes_, pageSize);
}

void PageItems::reserve(int bytes, int items) {
  reserveInSteps(bytes_, bytes);
  reserveInSteps(ends_, items);
}

void PageItems::appendMeasured(ByteView stored, const int32_t* ends, int count) {
  changed();
  const int start = size();
  bytes_.append(stored.data(), stored.size());
  if (start == 0) {
    ends_.insert(ends_.end(), ends, ends + count);
    return;
  }
  for (const int32_t end : std::span(ends, count)) ends_.push_back(start + end);
}

uint8_t* PageItems::insertAt(int index, int length) {
  changed();
  // The new item starts out empty, its end equal to its start, so that resize() can open its place
  // and shift the later ends.
  ends_.insert(ends_.begin() + index, offset(index));
  return resize(index, length);
}

uint8_t* PageItems::resize(int index, int length) {
  changed();
  const int start = offset(index);
  const int growth = length - (ends_[index] - start);
  if (growth > 0) bytes_.insert(start, growth);
  if (growth < 0) bytes_.erase(start, -growth);
  shiftEnds(index, growth);
  return bytes_.data() + start;
}

void PageItems::deleteAt(int index) {
  changed();
  resize(index, 0);
  ends_.erase(ends_.begin() + index);
}

void PageItems::takeLeading(PageItems& source, int count) {
  changed();
  source.changed();
  const int moved = source.offset(count);
  // The ends go first, while size() is still the old total: with 10 bytes here, source ends 4 and
  // 9 become 14 and 19.
  for (int i = 0; i < count; ++i) ends_.push_back(size() + source.ends_[i]);
  bytes_.append(source.bytes_.data(), moved);
  source.bytes_.erase(0, moved);
  source.ends_.erase(source.ends_.begin(), source.ends_.begin() + count);
  source.shiftEnds(0, -moved);
}

void PageItems::takeInFront(PageItems& source) {
  changed();
  // Shifted before the insertion, since the source's ends already count from 0.
  shiftEnds(0, source.size());
  ends_.insert(ends_.begin(), source.ends_.begin(), source.ends_.end());
  std::copy_n(source.bytes_.data(), source.size(), bytes_.insert(0, source.size()));
  source.clear();
}

void PageItems::shiftEnds(int from, int by) {
  for (int32_t& end : std::span(ends_).subspan(from)) end += by;
}

}  // namespace tervane::db

#include "database/engine/tree/page_items.h"

#include <algorithm>

namespace tervane::db {
namespace {

template <class T>
void reserveInSteps(std::vector<T>& items, size_t count) {
  if (count > items.capacity()) items.reserve(std::max(count, items.capacity() + items.capacity() / 4));
}

}  // namespace

void PageItems::changed() { ++version_; }

void PageItems::clear() {
  changed();
  bytes_.clear();
  ends_.clear();
}

void PageItems::reserve(int bytes, int items) {
  reserveInSteps(bytes_, bytes);
  reserveInSteps(ends_, items);
}

uint8_t* PageItems::insertAt(int index, int length) {
  changed();
  ends_.insert(ends_.begin() + index, offset(index));
  return resize(index, length);
}

uint8_t* PageItems::resize(int index, int length) {
  changed();
  const int start = offset(index);
  const int growth = length - (ends_[index] - start);
  if (growth > 0) bytes_.insert(bytes_.begin() + start, growth, 0);
  if (growth < 0) bytes_.erase(bytes_.begin() + start, bytes_.begin() + (start - growth));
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
  for (int i = 0; i < count; ++i) ends_.push_back(size() + source.ends_[i]);
  bytes_.insert(bytes_.end(), source.bytes_.begin(), source.bytes_.begin() + moved);
  source.bytes_.erase(source.bytes_.begin(), source.bytes_.begin() + moved);
  source.ends_.erase(source.ends_.begin(), source.ends_.begin() + count);
  source.shiftEnds(0, -moved);
}

void PageItems::takeInFront(PageItems& source) {
  changed();
  shiftEnds(0, source.size());
  ends_.insert(ends_.begin(), source.ends_.begin(), source.ends_.end());
  bytes_.insert(bytes_.begin(), source.bytes_.begin(), source.bytes_.end());
  source.clear();
}

void PageItems::shiftEnds(int from, int by) {
  for (int32_t& end : std::span(ends_).subspan(from)) end += by;
}

}  // namespace tervane::db

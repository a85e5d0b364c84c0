/*
 * Keeps a list of byte blocks, each with an id, in one array that grows by an item at a time. The
 * list owns a private copy of each block; insertAt and updateAt make that copy before they change
 * anything, and reset, deleteAt and updateAt release it. Empty blocks are refused, so a null from
 * a lookup means that there is no such item. Ids need not be unique or sorted.
 */
#include "tervane/foundation/byte_buffer_array.h"

#include <algorithm>

#include "foundation/io/bytes.h"
#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"

using namespace tervane;

struct CByteBufferArray::Item {
  int32_t id;
  // Leaves out the spare zero bytes that copyOf puts behind the data.
  int32_t len;
  unsigned char* data;
};

namespace {

// Room for a terminator of either width, so that a block of text can be read as one.
constexpr size_t kSpareBytes = 2;

/// Null for no bytes, and when memory runs out.
Block<unsigned char> copyOf(ByteView bytes) {
  if (bytes.empty()) return nullptr;
  Block<unsigned char> copy(allocateArray<unsigned char>(bytes.size() + kSpareBytes));
  if (copy) std::fill_n(std::copy(bytes.begin(), bytes.end(), copy.get()), kSpareBytes, 0);
  return copy;
}

}  // namespace

CByteBufferArray::CByteBufferArray(const CByteBufferArray& other) { append(other); }

CByteBufferArray& CByteBufferArray::operator=(const CByteBufferArray& other) {
  if (this != &other) {
    reset();
    append(other);
  }
  return *this;
}

CByteBufferArray::~CByteBufferArray() { reset(); }

void CByteBufferArray::reset() {
  for (int i = 0; i < count_; ++i) release(items_[i].data);
  release(items_);
  items_ = nullptr;
  count_ = 0;
}

bool CByteBufferArray::append(const void* bytes, int32_t id, int32_t size) {
  return insertAt(count_, bytes, id, size);
}

bool CByteBufferArray::insertAt(int index, const void* bytes, int32_t id, int32_t size) {
  Block<unsigned char> copy = copyOf(bytesAt(bytes, size));
  if (!copy) return false;
  Item* grown = growArray(items_, static_cast<size_t>(count_) + 1);
  if (grown == nullptr) {
    // Running out of memory here costs the whole list, not just the new item. reset still walks
    // items_, so it relies on growArray leaving the old array in place when it fails.
    reset();
    return false;
  }
  items_ = grown;
  // An index outside the list means the end, which is also how append gets here with count_.
  if (!isIndexInto(index, count_)) index = count_;
  // Copies from the back because the ranges overlap: inserting at 1 of 4 items moves items 1 to 3
  // to places 2 to 4.
  std::copy_backward(items_ + index, items_ + count_, items_ + count_ + 1);
  items_[index] = {id, size, copy.release()};
  ++count_;
  return true;
}

bool CByteBufferArray::updateAt(int index, const void* bytes, int32_t id, int32_t size) {
  if (!isIndexInto(index, count_)) return false;
  Block<unsigned char> copy = copyOf(bytesAt(bytes, size));
  if (!copy) return false;
  // Released only now, so `bytes` may come from the item that is being replaced.
  release(items_[index].data);
  items_[index] = {id, size, copy.release()};
  return true;
}

bool CByteBufferArray::append(const CByteBufferArray& other) {
  bool complete = true;
  // `other` may be this list, which grows meanwhile or is emptied by a failure.
  for (int i = 0, count = other.count_; i < count; ++i) {
    int32_t id = 0;
    int32_t size = 0;
    const unsigned char* bytes = other.dataAt(i, id, size);
    // append stands first so that it still runs for the later items after one has failed.
    complete = append(bytes, id, size) && complete;
  }
  return complete;
}

bool CByteBufferArray::deleteAt(int index) {
  if (!isIndexInto(index, count_)) return false;
  release(items_[index].data);
  std::copy(items_ + index + 1, items_ + count_, items_ + index);
  --count_;
  return true;
}

const unsigned char* CByteBufferArray::dataAt(int index) const {
  return isIndexInto(index, count_) ? items_[index].data : nullptr;
}

const unsigned char* CByteBufferArray::dataAt(int index, int32_t& id, int32_t& size) const {
  // A bad index yields a null pointer with id and size 0.
  const Item item = isIndexInto(index, count_) ? items_[index] : Item{};
  id = item.id;
  size = item.len;
  return item.data;
}

const unsigned char* CByteBufferArray::findId(int32_t id, int32_t& size) const {
  // The id is a local copy here, so dataAt may overwrite it; an unknown id becomes index -1, hence
  // null and size 0.
  return dataAt(indexOf(id), id, size);
}

int CByteBufferArray::indexOf(int32_t id) const {
  // Of several items with the same id, the first is found.
  for (int i = 0; i < count_; ++i) {
    if (items_[i].id == id) return i;
  }
  return -1;
}

// Items with equal ids keep their order, so findId gives the same block before and after sorting.
void CByteBufferArray::sortById() {
  // Needs no guard: without scratch memory the standard sort merges in place.
  std::stable_sort(items_, items_ + count_, [](const Item& a, const Item& b) { return a.id < b.id; });
}

#include "tervane/database/record_holders.h"

#include <algorithm>

#include "database/engine/records/record.h"
#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"
#include "tervane/database/flat_records.h"

using namespace tervane;
using namespace tervane::db;

namespace {

constexpr int kGrowthStep = 50;

}  // namespace

CZbRec::CZbRec(const CZbRec& other) { copyFrom(other); }

CZbRec& CZbRec::operator=(const CZbRec& other) {
  copyFrom(other);
  return *this;
}

CZbRec::~CZbRec() { reset(); }

void CZbRec::reset() { setRec(nullptr); }

bool CZbRec::copyFrom(const CZbRec& other) {
  if (this != &other) setRec(zbcopyrec(other.record_));
  return dataOk();
}

void CZbRec::setRec(zbase_record_handletype* rec) {
  if (rec != record_) zbreleaserec(record_);
  record_ = rec;
}

bool CZbRec::isEqualTo(const CZbRec& other) const { return zbequalrecs(record_, other.record_) > 0; }

CZbRecArray::CZbRecArray(const CZbRecArray& other) { *this = other; }

CZbRecArray& CZbRecArray::operator=(const CZbRecArray& other) {
  if (this == &other) return *this;
  reset();
  append(other);
  return *this;
}

CZbRecArray::~CZbRecArray() { reset(); }

void CZbRecArray::reset() {
  for (int i = 0; i < count_; ++i) zbreleaserec(items_[i]);
  release(items_);
  items_ = nullptr;
  count_ = capacity_ = 0;
}

bool CZbRecArray::preAlloc(int capacity) {
  if (capacity <= capacity_) return true;
  Record** grown = growArray(items_, capacity);
  if (grown == nullptr) {
    reset();
    return false;
  }
  std::fill(grown + capacity_, grown + capacity, nullptr);
  items_ = grown;
  capacity_ = capacity;
  return true;
}

bool CZbRecArray::appendOriginalPtr(zbase_record_handletype* rec) {
  if (count_ == capacity_ && !preAlloc(capacity_ + kGrowthStep)) return false;
  items_[count_++] = rec;
  return true;
}

bool CZbRecArray::append(zbase_record_handletype* rec) {
  RecordPtr copy(zbcopyrec(rec));
  return copy != nullptr && appendOriginalPtr(copy.get()) && copy.release() != nullptr;
}

bool CZbRecArray::append(const CZbRecArray& other) {
  const int added = other.count_;
  if (!preAlloc(count_ + added)) return false;
  for (int i = 0; i < added; ++i)
    if (isRecord(other.items_[i]) && !append(other.items_[i])) return false;
  return true;
}

bool CZbRecArray::insertAt(int index, zbase_record_handletype* rec) {
  if (!append(rec)) return false;
  if (isIndexInto(index, count_)) std::rotate(items_ + index, items_ + count_ - 1, items_ + count_);
  return true;
}

bool CZbRecArray::updateAt(int index, zbase_record_handletype* rec) {
  Record* held = recAt(index);
  return isRecord(held) && isRecord(rec) && (held == rec || recCopy(*held, *rec));
}

bool CZbRecArray::deleteAt(int index) {
  if (!isIndexInto(index, count_)) return false;
  zbreleaserec(items_[index]);
  std::copy(items_ + index + 1, items_ + count_, items_ + index);
  items_[--count_] = nullptr;
  return true;
}

zbase_record_handletype* CZbRecArray::recAt(int index) const {
  return isIndexInto(index, count_) ? items_[index] : nullptr;
}

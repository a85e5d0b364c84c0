/*
 * Holds connection points in packed form and converts them on access, along with a growable array
 * that owns one block of such records. Additions to the array go through appendRecords(), which
 * copies records as raw bytes, so CGmConnectionPoint has to stay trivially copyable. An empty
 * array has a null block and a count of zero.
 */
#include "tervane/geometry/connection_point.h"

#include <algorithm>

#include "foundation/memory/allocator.h"
#include "foundation/memory/growth.h"
#include "foundation/numeric.h"
#include "geometry/core/classes/packed_xyz.h"
#include "geometry/core/module.h"

using namespace tervane;

void CGmConnectionPoint::reset() { *this = {}; }

CGmPoint CGmConnectionPoint::pt() const { return asPoint(point_); }
CGmVector CGmConnectionPoint::direction() const { return asVector(direction_); }
CGmVector CGmConnectionPoint::normal() const { return asVector(normal_); }
short CGmConnectionPoint::id() const { return id_; }
short CGmConnectionPoint::typeId() const { return typeId_; }

void CGmConnectionPoint::getDimensions(double& a, double& b, double& c) const {
  a = dimensions_.x;
  b = dimensions_.y;
  c = dimensions_.z;
}

void CGmConnectionPoint::setPt(const CGmPoint& point) { point_ = packed(point); }
void CGmConnectionPoint::setDirection(const CGmVector& direction) { direction_ = packed(direction); }
void CGmConnectionPoint::setNormal(const CGmVector& normal) { normal_ = packed(normal); }
void CGmConnectionPoint::setId(short id) { id_ = id; }
void CGmConnectionPoint::setTypeId(short typeId) { typeId_ = typeId; }
void CGmConnectionPoint::setDimensions(double a, double b, double c) { dimensions_ = {a, b, c}; }

CGmConnectionPointArray::CGmConnectionPointArray() = default;
CGmConnectionPointArray::CGmConnectionPointArray(const CGmConnectionPointArray& other) { append(other); }
CGmConnectionPointArray::~CGmConnectionPointArray() { reset(); }

CGmConnectionPointArray& CGmConnectionPointArray::operator=(const CGmConnectionPointArray& other) {
  copyFrom(other);
  return *this;
}

// Clearing both members leaves an array that can be filled again, and keeps the destructor from
// releasing a block twice.
void CGmConnectionPointArray::reset() {
  release(records_);
  records_ = nullptr;
  count_ = 0;
}

void CGmConnectionPointArray::copyFrom(const CGmConnectionPointArray& other) {
  // Without this test, reset() would release the very records that are about to be copied.
  if (this == &other) return;
  reset();
  append(other);
}

int CGmConnectionPointArray::length() const { return count_; }

// The pointer leads into the array's own block, so it must not be kept across an append() or
// reset(), which may move or release that block. An index out of range gives null.
const CGmConnectionPoint* CGmConnectionPointArray::cpAt(int index) const {
  return isIndexInto(index, count_) ? records_ + index : nullptr;
}

void CGmConnectionPointArray::append(const CGmConnectionPoint& point) { appendRecords(&point, 1); }
void CGmConnectionPointArray::append(const CGmConnectionPointArray& other) {
  appendRecords(other.records_, other.count_);
}

void CGmConnectionPointArray::appendRecords(const CGmConnectionPoint* records, int32_t count) {
  if (count < 1) return;
  const size_t used = count_ * sizeof(CGmConnectionPoint), added = count * sizeof(CGmConnectionPoint);
  records_ = static_cast<CGmConnectionPoint*>(
      growAndCopy(records_, used, used + added, used, bytesAt(records, added)));
  // If memory runs out the array ends up empty, earlier records included, rather than with a count
  // that no block backs.
  count_ = records_ != nullptr ? count_ + count : 0;
  if (records_ == nullptr) noteOutOfMemory();
}

// The argument is ignored. Points go by ascending id, and equal ids keep their order: 5, 2, 5
// becomes 2 and then the two fives as they were appended.
void CGmConnectionPointArray::sort(int) {
  std::stable_sort(records_ + 0, records_ + count_,
                   [](const CGmConnectionPoint& a, const CGmConnectionPoint& b) { return a.id() < b.id(); });
}

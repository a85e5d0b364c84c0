// The array classes as containers.

#include <memory>

#include "foundation/memory/guard.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/classes/item_block.h"
#include "tervane/geometry/double_array.h"
#include "tervane/geometry/point_array.h"

using namespace tervane;

namespace {

// Doubles grow to the exact need, so appending one by one reallocates each time unless preAlloc
// made room first.
constexpr int32_t kSpareDoubles = 0;
// Taken beyond the one slot needed: the first append to an empty array makes room for 1 + 99 = 100
// pointers.
constexpr int32_t kSpareSlots = 99;

}  // namespace

CGmDoubleArray::CGmDoubleArray() = default;
CGmDoubleArray::CGmDoubleArray(const CGmDoubleArray& other) { append(other); }
CGmDoubleArray::~CGmDoubleArray() { reset(); }

CGmDoubleArray& CGmDoubleArray::operator=(const CGmDoubleArray& other) {
  // Without this check the reset below would free the items about to be copied.
  if (this == &other) return *this;
  reset();
  append(other);
  return *this;
}

void CGmDoubleArray::reset() { releaseItems(block_); }
// n counts items beyond the present ones: with 5 held, preAlloc(10) ensures room for 15. If memory
// runs out the array ends up empty.
bool CGmDoubleArray::preAlloc(int n) { return reserveItems(block_, n, kSpareDoubles); }
int CGmDoubleArray::length() const { return block_.count; }
double* CGmDoubleArray::arrayPtr() { return block_.items; }
const double* CGmDoubleArray::arrayPtr() const { return block_.items; }

// An index out of range reads as 0.
double CGmDoubleArray::operator[](int index) const {
  return isIndexInto(index, length()) ? block_.items[index] : 0;
}

// On failure value is set to 0, whereas CGmPointArray::getAt leaves its output untouched.
bool CGmDoubleArray::getAt(int index, double& value) const {
  value = (*this)[index];
  return isIndexInto(index, length());
}

bool CGmDoubleArray::append(double value) { return insertAt(length(), value); }
bool CGmDoubleArray::append(const CGmDoubleArray& other) {
  return appendItems<double>(block_, itemsOf(other.block_), kSpareDoubles);
}
// An index past the end appends and a negative one fails, which lets append pass length() as the
// index.
bool CGmDoubleArray::insertAt(int index, double value) {
  return insertItem(block_, index, value, kSpareDoubles);
}
bool CGmDoubleArray::removeAt(int index) { return removeItem(block_, index); }

CGmPointArray::CGmPointArray() = default;
CGmPointArray::CGmPointArray(const CGmPointArray& other) { append(other); }
CGmPointArray::CGmPointArray(const gm_point* points, int n) { append(points, n); }
CGmPointArray::~CGmPointArray() { reset(); }

CGmPointArray& CGmPointArray::operator=(const CGmPointArray& other) {
  // assignPoints empties this array before it copies, so the source must be another array.
  if (this != &other) assignPoints(*this, pointsOf(other));
  return *this;
}

void CGmPointArray::reset() { releaseItems(block_); }
bool CGmPointArray::preAlloc(int n) { return reserveItems(block_, n, kSparePoints); }
int CGmPointArray::length() const { return block_.count; }
// The cast relies on CGmPoint and gm_point having the same layout.
gm_point* CGmPointArray::arrayPtr() { return reinterpret_cast<gm_point*>(block_.items); }
const gm_point* CGmPointArray::arrayPtr() const { return reinterpret_cast<const gm_point*>(block_.items); }

CGmPoint CGmPointArray::operator[](int index) const { return pointAt(index); }
// An index out of range gives a default CGmPoint, so use getAt where the two cases must be told
// apart.
CGmPoint CGmPointArray::pointAt(int index) const {
  return isIndexInto(index, length()) ? block_.items[index] : CGmPoint();
}

bool CGmPointArray::getAt(int index, CGmPoint& p) const {
  if (!isIndexInto(index, length())) return false;
  p = block_.items[index];
  return true;
}

bool CGmPointArray::setAt(int index, const CGmPoint& p) {
  if (!isIndexInto(index, length())) return false;
  block_.items[index] = p;
  return true;
}

bool CGmPointArray::removeAt(int index) { return removeItem(block_, index); }
bool CGmPointArray::insertAt(int index, const CGmPoint& p) {
  return insertItem(block_, index, p, kSparePoints);
}
bool CGmPointArray::append(const CGmPoint& p) { return insertAt(length(), p); }
// An array may be appended to itself, since appendItems accepts items from its own block.
bool CGmPointArray::append(const CGmPointArray& other) { return append(other.arrayPtr(), other.length()); }

bool CGmPointArray::append(const gm_point* points, int n) {
  const std::span added(reinterpret_cast<const CGmPoint*>(points), pointsAt(points, n).size());
  return appendItems(block_, added, kSparePoints);
}

void CGmPointArray::swapOrder() { std::ranges::reverse(itemsOf(block_)); }

// Only the direction of v counts and d is the distance: v = (0, 0, 5) with d = 2 moves each point
// up by 2.
void CGmPointArray::move(const CGmVector& v, double d) {
  const Vec3 shift = normalized(toVec3(v)) * d;
  for (Vec3& p : pointsOf(*this)) p += shift;
}

// Reads the points as local to cs and replaces them with world coordinates; transTo goes the other
// way.
void CGmPointArray::transFrom(const CGmCoordSystem& cs) {
  const Frame frame = toFrame(cs);
  for (Vec3& p : pointsOf(*this)) p = frame.toWorld(p);
}

void CGmPointArray::transTo(const CGmCoordSystem& cs) {
  const Frame frame = toFrame(cs);
  for (Vec3& p : pointsOf(*this)) p = frame.toLocal(p);
}

CGmPointArrayArray::CGmPointArrayArray() = default;
CGmPointArrayArray::CGmPointArrayArray(const CGmPointArrayArray& other) { append(other); }
CGmPointArrayArray::~CGmPointArrayArray() { reset(); }

CGmPointArrayArray& CGmPointArrayArray::operator=(const CGmPointArrayArray& other) {
  copyFrom(other);
  return *this;
}

void CGmPointArrayArray::reset() {
  // The block holds owning pointers, and releaseItems frees just the block, so the arrays must be
  // deleted first.
  for (const CGmPointArray* array : itemsOf(block_)) delete array;
  releaseItems(block_);
}

bool CGmPointArrayArray::copyFrom(const CGmPointArrayArray& other) {
  if (this == &other) return true;
  reset();
  return append(other);
}

int CGmPointArrayArray::length() const { return block_.count; }

CGmPointArray& CGmPointArrayArray::operator[](int index) const {
  // The fallback is one object shared by all callers, so check the index before writing through
  // the result.
  return isIndexInto(index, length()) ? *block_.items[index] : emptyDummy();
}

bool CGmPointArrayArray::append(const CGmPointArray& points) {
  return append(points.arrayPtr(), points.length());
}

bool CGmPointArrayArray::append(const CGmPointArrayArray& other) {
  // The count is taken before the loop, so that appending an array to itself copies the original
  // entries once and then ends.
  const int count = other.length();
  for (int i = 0; i < count; ++i) {
    if (!append(other[i])) return false;
  }
  return true;
}

// Stores its own copy of the points. If memory runs out, the arrays already held are dropped as
// well and the whole container ends up empty.
bool CGmPointArrayArray::append(const gm_point* points, int n) {
  const bool appended = guarded(false, [&] {
    auto copy = std::make_unique<CGmPointArray>();
    // The slot is reserved before the copy gives up ownership, so a failure here still frees the
    // copy. reserveKeepingItems leaves the old pointers in place, which the reset below needs in
    // order to delete them.
    if (!copy->append(points, n) || !reserveKeepingItems(block_, kSpareSlots)) return false;
    block_.items[block_.count++] = copy.release();
    return true;
  });
  if (appended) return true;
  reset();
  noteOutOfMemory();
  return false;
}

bool CGmPointArrayArray::removeAt(int index) {
  // Deletes the array while its pointer is still in the slot, as removeItem then overwrites it
  // with the later ones.
  if (isIndexInto(index, length())) delete block_.items[index];
  return removeItem(block_, index);
}

CGmPointArray& CGmPointArrayArray::emptyDummy() {
  static CGmPointArray empty;
  return empty;
}

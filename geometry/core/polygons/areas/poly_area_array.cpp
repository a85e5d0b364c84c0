// CGmPolyAreaArray as a container.

#include <memory>

#include "geometry/core/classes/conversions.h"
#include "geometry/core/classes/item_block.h"
#include "geometry/core/status.h"
#include "tervane/geometry/poly_area.h"

using namespace tervane;

namespace {

constexpr int32_t kTableGrowth = 100;

/// Appends a new area once `fill(area)` has succeeded.
template <class Fill>
bool appendFilled(CGmPolyAreaArray& list, ItemBlock<CGmPolyArea*>& table, Fill fill) {
  // The new area belongs to the unique_ptr until a slot is ready for it, so a failed fill frees it
  // and leaves the list as it was.
  const bool appended = guarded(false, [&] {
    auto area = std::make_unique<CGmPolyArea>();
    if (!fill(*area)) return false;
    if (table.count == table.capacity) {
      CGmPolyArea** grown = growArray(table.items, static_cast<size_t>(table.capacity) + kTableGrowth);
      if (grown == nullptr) {
        // Without room for a larger table the whole list is emptied, not just the new area given
        // up.
        list.reset();
        return false;
      }
      table.items = grown;
      table.capacity += kTableGrowth;
    }
    table.items[table.count++] = area.release();
    return true;
  });
  if (!appended) noteOutOfMemory();
  return appended;
}

}  // namespace

CGmPolyAreaArray::CGmPolyAreaArray() = default;

CGmPolyAreaArray::CGmPolyAreaArray(const CGmPolyAreaArray& other) { append(other); }

CGmPolyAreaArray& CGmPolyAreaArray::operator=(const CGmPolyAreaArray& other) {
  copyFrom(other);
  return *this;
}

CGmPolyAreaArray::~CGmPolyAreaArray() { reset(); }

void CGmPolyAreaArray::reset() {
  // The table owns the areas through plain pointers, so they go before it does.
  for (const CGmPolyArea* area : itemsOf(block_)) delete area;
  releaseItems(block_);
}

bool CGmPolyAreaArray::copyFrom(const CGmPolyAreaArray& other) {
  // Emptying the list first would destroy the source if it were the same list.
  if (&other == this) return true;
  reset();
  return append(other);
}

int CGmPolyAreaArray::length() const { return block_.count; }

CGmPolyArea& CGmPolyAreaArray::operator[](int index) const {
  // An index out of range yields the one static area that all lists share.
  return isIndexInto(index, length()) ? *block_.items[index] : emptyDummy();
}

bool CGmPolyAreaArray::append(const CGmPolyArea& area) {
  return appendFilled(*this, block_, [&](CGmPolyArea& added) { return added.copyFrom(area); });
}

bool CGmPolyAreaArray::append(const CGmPolyAreaArray& other) {
  // The count is taken once, so a list can be appended to itself: three areas become six, where a
  // growing length would not be reached.
  for (int i = 0, count = other.length(); i < count; ++i)
    if (!append(other[i])) return false;
  return true;
}

bool CGmPolyAreaArray::addBorderArea(const CGmPointArray& border) {
  return addBorderArea(border.arrayPtr(), border.length());
}

bool CGmPolyAreaArray::addBorderArea(const gm_point* points, int n) {
  return appendFilled(*this, block_, [&](CGmPolyArea& added) { return added.border().append(points, n); });
}

bool CGmPolyAreaArray::removeAt(int index) {
  // The area has to be deleted while its pointer is still in the table; for a bad index
  // removeItem() alone gives the answer.
  if (isIndexInto(index, length())) delete block_.items[index];
  return removeItem(block_, index);
}

double CGmPolyAreaArray::areaXy() const {
  double sum = 0;
  for (const CGmPolyArea* area : itemsOf(block_)) sum += area->areaXy();
  return sum;
}

bool CGmPolyAreaArray::createTriangleModel(CGmModel& model, short linetype, double z) const {
  model.reset();
  CGmModel triangles;
  // Each call resets the shared model of triangles before filling it. If an area fails, the model
  // keeps the triangles of those before it.
  for (const CGmPolyArea* area : itemsOf(block_))
    if (!area->createTriangleModel(triangles, linetype, z) || !model.appendModeldataFrom(triangles))
      return false;
  return true;
}

CGmPolyArea& CGmPolyAreaArray::emptyDummy() {
  static CGmPolyArea empty;
  return empty;
}

#include "foundation/containers/row_array.h"

#include <cstring>

#include "foundation/memory/allocator.h"
#include "foundation/memory/growth.h"
#include "foundation/numeric.h"

using namespace tervane;

namespace {

size_t sizeOfRows(const zdarray& array, int32_t count) {
  return static_cast<size_t>(count) * static_cast<size_t>(array.elemSize);
}

RowStatus appendRows(zdarray& array, const void* rows, int32_t count) {
  const size_t size = sizeOfRows(array, array.count);
  const ByteView added(static_cast<const uint8_t*>(rows), sizeOfRows(array, count));
  array.data = growAndCopy(array.data, size, size + added.size(), size, added);
  array.count = array.data != nullptr ? array.count + count : 0;
  return array.data != nullptr ? kRowOk : kRowOutOfMemory;
}

}  // namespace

zdarray* zdarray_init(zdarray* array, int rowSize) {
  if (array != nullptr) *array = {nullptr, 0, rowSize > 0 ? rowSize : 0};
  return array;
}

zdarray* zdarray_copy(zdarray* array, const zdarray* source) {
  if (array == source) return array;
  zdarray_init(array, source != nullptr ? source->elemSize : 0);
  zdarray_append_array(array, source);
  return array;
}

int zdarray_reset(zdarray* array) {
  if (array == nullptr) return kRowOk;
  release(array->data);
  zdarray_init(array, array->elemSize);
  return kRowOk;
}

void zdarray_free(zdarray* array) {
  zdarray_reset(array);
  zdarray_init(array, 0);
}

int zdarray_append(zdarray* array, const void* row) {
  if (array == nullptr || row == nullptr || array->elemSize < 1) return kRowBadIndex;
  return appendRows(*array, row, 1);
}

int zdarray_append_array(zdarray* array, const zdarray* source) {
  if (array == nullptr || source == nullptr) return kRowBadIndex;
  if (source->count < 1) return kRowOk;
  if (source->elemSize != array->elemSize) return kRowSizesDiffer;
  return appendRows(*array, source->data, source->count);
}

int zdarray_remove_at(zdarray* array, int index) {
  auto* row = static_cast<uint8_t*>(zdarray_item_at(array, index));
  if (row == nullptr) return kRowBadIndex;
  --array->count;
  std::memmove(row, row + array->elemSize, sizeOfRows(*array, array->count - index));
  return kRowOk;
}

int zdarray_get_at(const zdarray* array, int index, void* row) {
  if (array == nullptr || row == nullptr) return kRowBadIndex;
  const void* stored = zdarray_item_at(array, index);
  if (stored == nullptr) {
    std::memset(row, 0, sizeOfRows(*array, 1));
    return kRowBadIndex;
  }
  std::memmove(row, stored, sizeOfRows(*array, 1));
  return kRowOk;
}

int zdarray_set_at(zdarray* array, int index, const void* row) {
  void* stored = zdarray_item_at(array, index);
  if (stored == nullptr || row == nullptr) return kRowBadIndex;
  std::memmove(stored, row, sizeOfRows(*array, 1));
  return kRowOk;
}

void* zdarray_item_at(const zdarray* array, int index) {
  if (array == nullptr || !isIndexInto(index, array->count)) return nullptr;
  return static_cast<uint8_t*>(array->data) + sizeOfRows(*array, index);
}

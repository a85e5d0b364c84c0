#include "tervane/geometry/model_array.h"

#include <algorithm>

#include "foundation/memory/allocator.h"
#include "foundation/memory/guard.h"
#include "foundation/numeric.h"
#include "geometry/core/module.h"

using namespace tervane;

namespace {

/// Null if memory ran out.
std::unique_ptr<CGmModel> copyOf(const CGmModel& model) {
  std::unique_ptr<CGmModel> copy = guarded(nullptr, [] { return std::make_unique<CGmModel>(); });
  if (copy != nullptr && !copy->appendModeldataFrom(model)) copy.reset();
  return copy;
}

}  // namespace

CGmModelArray::CGmModelArray() = default;
CGmModelArray::CGmModelArray(const CGmModelArray& other) { append(other); }
CGmModelArray::~CGmModelArray() { reset(); }

CGmModelArray& CGmModelArray::operator=(const CGmModelArray& other) {
  if (this == &other) return *this;
  reset();
  append(other);
  return *this;
}

void CGmModelArray::reset() {
  while (count_ > 0) delete models_[--count_];
  release(models_);
  models_ = nullptr;
}

int CGmModelArray::length() const { return count_; }

bool CGmModelArray::append(const CGmModel& model) { return insertAt(count_, model); }

bool CGmModelArray::append(const CGmModelArray& other) {
  for (int i = 0, count = other.count_; i < count; ++i)
    if (!append(*other.models_[i])) return false;
  return true;
}

bool CGmModelArray::insertAt(int index, const CGmModel& model) {
  if (index < 0) return false;
  std::unique_ptr<CGmModel> copy = copyOf(model);
  CGmModel** const models = copy != nullptr ? growArray<CGmModel*>(models_, count_ + 1) : nullptr;
  if (models == nullptr) {
    reset();
    noteOutOfMemory();
    return false;
  }
  models_ = models;
  models[count_++] = copy.release();
  if (index < count_) std::rotate(models + index, models + count_ - 1, models + count_);
  return true;
}

bool CGmModelArray::deleteAt(int index) {
  if (!isIndexInto(index, count_)) return false;
  delete models_[index];
  std::copy(models_ + index + 1, models_ + count_, models_ + index);
  --count_;
  return true;
}

bool CGmModelArray::updateAt(int index, const CGmModel& model) {
  return isIndexInto(index, count_) && models_[index]->copyModeldataFrom(model);
}

bool CGmModelArray::getCopyAt(int index, CGmModel& out) const {
  if (isIndexInto(index, count_)) return out.copyModeldataFrom(*models_[index]);
  out.reset();
  return false;
}

const CGmModel* CGmModelArray::modelAt(int index) const {
  return isIndexInto(index, count_) ? models_[index] : nullptr;
}

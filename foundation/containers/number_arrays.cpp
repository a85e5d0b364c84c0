#include "tervane/foundation/number_arrays.h"

#include <algorithm>

#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"

namespace tervane {
namespace {

constexpr int32_t kGrowthStep = 50;

}  // namespace

template <class Number>
NumberArray<Number>::NumberArray() = default;

template <class Number>
NumberArray<Number>::NumberArray(const NumberArray& other) {
  append(other);
}

template <class Number>
NumberArray<Number>& NumberArray<Number>::operator=(const NumberArray& other) {
  if (this != &other) {
    reset();
    append(other);
  }
  return *this;
}

template <class Number>
NumberArray<Number>::~NumberArray() {
  reset();
}

template <class Number>
void NumberArray<Number>::reset() {
  release(data_);
  data_ = nullptr;
  count_ = 0;
  capacity_ = 0;
}

template <class Number>
bool NumberArray<Number>::preAlloc(int capacity) {
  if (capacity <= capacity_) return true;
  Number* grown = growArray(data_, static_cast<size_t>(capacity));
  if (grown == nullptr) {
    reset();
    return false;
  }
  data_ = grown;
  capacity_ = capacity;
  return true;
}

template <class Number>
int NumberArray<Number>::length() const {
  return count_;
}

template <class Number>
const Number* NumberArray<Number>::arrayPtr() const {
  return data_;
}

template <class Number>
Number NumberArray<Number>::valueAt(int index) const {
  return isIndexInto(index, count_) ? data_[index] : Number{};
}

template <class Number>
bool NumberArray<Number>::getAt(int index, Number& value) const {
  value = valueAt(index);
  return isIndexInto(index, count_);
}

template <class Number>
bool NumberArray<Number>::append(Number value) {
  if (count_ == capacity_ && !preAlloc(count_ + kGrowthStep)) return false;
  data_[count_++] = value;
  return true;
}

template <class Number>
bool NumberArray<Number>::append(const NumberArray& other) {
  // Elements have at least two bytes and a block less than 2 GiB, so the sum cannot overflow.
  if (!preAlloc(count_ + other.count_)) return false;
  std::copy(other.begin(), other.end(), end());
  count_ += other.count_;
  return true;
}

template <class Number>
bool NumberArray<Number>::insertAt(int index, Number value) {
  if (!append(value)) return false;
  if (isIndexInto(index, count_)) std::rotate(begin() + index, end() - 1, end());
  return true;
}

template <class Number>
bool NumberArray<Number>::updateAt(int index, Number value) {
  if (!isIndexInto(index, count_)) return false;
  data_[index] = value;
  return true;
}

template <class Number>
bool NumberArray<Number>::deleteAt(int index) {
  if (!isIndexInto(index, count_)) return false;
  std::copy(begin() + index + 1, end(), begin() + index);
  --count_;
  return true;
}

template <class Number>
Number* NumberArray<Number>::begin() const {
  return data_;
}

template <class Number>
Number* NumberArray<Number>::end() const {
  return data_ + count_;
}

template <class Signed>
auto IntegerArray<Signed>::uvalueAt(int index) const -> Unsigned {
  return static_cast<Unsigned>(this->valueAt(index));
}

template <class Signed>
bool IntegerArray<Signed>::getAt(int index, Unsigned& value) const {
  value = uvalueAt(index);
  return isIndexInto(index, this->length());
}

template <class Signed>
bool IntegerArray<Signed>::append(Unsigned value) {
  return append(static_cast<Signed>(value));
}

template <class Signed>
bool IntegerArray<Signed>::insertAt(int index, Unsigned value) {
  return insertAt(index, static_cast<Signed>(value));
}

template <class Signed>
bool IntegerArray<Signed>::updateAt(int index, Unsigned value) {
  return updateAt(index, static_cast<Signed>(value));
}

template <class Signed>
int IntegerArray<Signed>::findValue(Signed value, int start) const {
  const Signed* found = std::find(this->begin() + std::clamp(start, 0, this->length()), this->end(), value);
  return found != this->end() ? static_cast<int>(found - this->begin()) : -1;
}

template <class Signed>
int IntegerArray<Signed>::findValue(Unsigned value, int start) const {
  return findValue(static_cast<Signed>(value), start);
}

template <class Signed>
bool IntegerArray<Signed>::deleteValue(Signed value) {
  return this->deleteAt(findValue(value));
}

template <class Signed>
void IntegerArray<Signed>::sort() {
  std::sort(this->begin(), this->end());
}

template class NumberArray<double>;
template class NumberArray<float>;
template class NumberArray<int16_t>;
template class NumberArray<int32_t>;
template class IntegerArray<int16_t>;
template class IntegerArray<int32_t>;

}  // namespace tervane

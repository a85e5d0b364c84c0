#pragma once

// CDoubleArray, CFloatArray, CInt16Array and CInt32Array. Their members are those of the two templates,
// which the library instantiates for just these element types.

#include <cstdint>
#include <type_traits>

#include "tervane/foundation/export.h"

#pragma pack(push, 1)

namespace tervane {

/// A growable array of numbers; copies are deep.
///
/// A member that cannot grow the array leaves it empty and returns false. A bad index changes nothing and
/// gives false or 0.
template <class Number>
class TERVANE_API NumberArray {
 public:
  NumberArray();
  NumberArray(const NumberArray& other);
  NumberArray& operator=(const NumberArray& other);
  ~NumberArray();

  void reset();
  /// Makes room for `capacity` elements in all.
  bool preAlloc(int capacity);

  int length() const;
  /// Null when there is no block; valid until the array next grows.
  const Number* arrayPtr() const;
  Number valueAt(int index) const;
  bool getAt(int index, Number& value) const;

  bool append(Number value);
  /// `other` may be this array.
  bool append(const NumberArray& other);
  /// An index outside the array appends.
  bool insertAt(int index, Number value);
  bool updateAt(int index, Number value);
  bool deleteAt(int index);

 protected:
  Number* begin() const;
  Number* end() const;

 private:
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  Number* data_ = nullptr;
};

/// Adds searching, sorting, and overloads that take or give the same bits as unsigned numbers.
template <class Signed>
class TERVANE_API IntegerArray : public NumberArray<Signed> {
 public:
  using Unsigned = std::make_unsigned_t<Signed>;

  using NumberArray<Signed>::append;
  using NumberArray<Signed>::getAt;
  using NumberArray<Signed>::insertAt;
  using NumberArray<Signed>::updateAt;

  Unsigned uvalueAt(int index) const;
  bool getAt(int index, Unsigned& value) const;
  bool append(Unsigned value);
  bool insertAt(int index, Unsigned value);
  bool updateAt(int index, Unsigned value);

  /// The index of the first such element at `start` or behind it; -1 when there is none.
  int findValue(Signed value, int start = 0) const;
  int findValue(Unsigned value, int start = 0) const;
  /// Removes the first such element; false when there is none.
  bool deleteValue(Signed value);

  /// Ascending by signed value.
  void sort();
};

}  // namespace tervane

class TERVANE_API CDoubleArray : public tervane::NumberArray<double> {};
class TERVANE_API CFloatArray : public tervane::NumberArray<float> {};
class TERVANE_API CInt16Array : public tervane::IntegerArray<int16_t> {};
class TERVANE_API CInt32Array : public tervane::IntegerArray<int32_t> {};

#pragma pack(pop)

static_assert(sizeof(CDoubleArray) == 16 && alignof(CDoubleArray) == 1);
static_assert(sizeof(CInt16Array) == 16 && alignof(CInt16Array) == 1);

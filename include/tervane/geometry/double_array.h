#pragma once

#include "tervane/foundation/export.h"
#include "tervane/geometry/item_block.h"

/// A growable list of doubles. Copies are deep. A member that cannot grow the array leaves it empty and
/// returns false.
class TERVANE_API CGmDoubleArray {
 public:
  CGmDoubleArray();
  CGmDoubleArray(const CGmDoubleArray& other);
  CGmDoubleArray& operator=(const CGmDoubleArray& other);
  ~CGmDoubleArray();

  void reset();
  /// Makes room for `n` more values.
  bool preAlloc(int n);

  int length() const;
  /// Null when there is no block; valid until the array next grows.
  double* arrayPtr();
  const double* arrayPtr() const;

  /// Outside the array the value is 0 and the result false.
  double operator[](int index) const;
  bool getAt(int index, double& value) const;

  bool append(double value);
  /// `other` may be this array.
  bool append(const CGmDoubleArray& other);
  /// An index at or past the end appends; a negative one gives false.
  bool insertAt(int index, double value);
  /// False outside the array.
  bool removeAt(int index);

 private:
  tervane::ItemBlock<double> block_;
};

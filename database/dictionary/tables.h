#pragma once

// The tables of dictionaries, formulas and variable sets: a heap block of plain rows and a 16-bit count. A
// variable set's block starts with a head that marks each change of its names and kinds; see
// variable_set.cpp.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"

namespace tervane::db {

inline constexpr int kAppend = -1;

/// An index outside the table appends. False, with nothing changed, when the table cannot grow.
template <class Row>
bool insertRow(Row*& rows, int16_t& count, int index, Row row) {
  if (count == std::numeric_limits<int16_t>::max()) return false;
  Row* grown = growArray(rows, count + 1);
  if (grown == nullptr) return false;
  rows = grown;
  if (!isIndexInto(index, count)) index = count;
  std::copy_backward(rows + index, rows + count, rows + count + 1);
  rows[index] = row;
  ++count;
  return true;
}

template <class Row>
bool removeRow(Row* rows, int16_t& count, int index) {
  if (!isIndexInto(index, count)) return false;
  std::copy(rows + index + 1, rows + count, rows + index);
  --count;
  return true;
}

/// The index of the first row that matches, or -1.
template <class Row, class Matches>
int findRow(const Row* rows, int count, Matches matches) {
  for (int i = 0; i < count; ++i)
    if (matches(rows[i])) return i;
  return -1;
}

template <class Row>
void clearRows(Row*& rows, int16_t& count) {
  release(rows);
  rows = nullptr;
  count = 0;
}

/// A copy in a new block; null for an empty table and when memory runs out.
template <class Row>
Row* cloneRows(const Row* rows, int count) {
  Row* copy = count > 0 ? allocateArray<Row>(count) : nullptr;
  if (copy != nullptr) std::copy_n(rows, count, copy);
  return copy;
}

}  // namespace tervane::db

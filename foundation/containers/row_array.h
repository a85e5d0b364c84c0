#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

/// A growable table of fixed-size rows, for embedding in plain records. Rows are copied as bytes; the
/// table never owns what they point to. Appending takes amortised constant time.
struct zdarray {
  void* data;  ///< The rows back to back; may be null when there are none.
  int32_t count;
  int32_t elemSize;  ///< Bytes per row.
};

namespace tervane {

/// What the row functions return.
enum RowStatus : int {
  kRowOk = 0,
  kRowBadIndex = -1,     ///< Also a null argument, or appending to a table without a row size.
  kRowOutOfMemory = -2,  ///< The table has lost its rows and kept its row size.
  kRowSizesDiffer = -3,
};

/// The rows of a table whose row size is `sizeof(Row)`; valid until the table next changes its length.
template <class Row>
std::span<Row> rowsOf(const zdarray& array) {
  static_assert(std::is_trivially_copyable_v<Row>);
  return {static_cast<Row*>(array.data), static_cast<size_t>(array.count)};
}

}  // namespace tervane

extern "C" {

/// Makes a fresh record an empty table, freeing nothing. Returns `array`.
zdarray* zdarray_init(zdarray* array, int rowSize);

/// Makes a fresh record a copy of `source`, or an empty table when memory runs out. Returns `array`.
zdarray* zdarray_copy(zdarray* array, const zdarray* source);

/// Drops the rows and keeps the row size. Returns 0.
int zdarray_reset(zdarray* array);

/// Drops the rows and the row size, so that the table needs zdarray_init() again.
void zdarray_free(zdarray* array);

/// `row` may be one of the table's own. Reports nothing: a module that warns of exhausted memory wraps this.
int zdarray_append(zdarray* array, const void* row);

/// `source` may be `array` itself. An empty source succeeds whatever its row size.
int zdarray_append_array(zdarray* array, const zdarray* source);

/// Closes the gap and keeps the block.
int zdarray_remove_at(zdarray* array, int index);

/// Copies a row out; for a bad index, `row` is filled with zeros.
int zdarray_get_at(const zdarray* array, int index, void* row);

int zdarray_set_at(zdarray* array, int index, const void* row);

/// The row in place, valid until the table next changes its length; null for a bad index.
void* zdarray_item_at(const zdarray* array, int index);
}

#pragma once

// Conditions that a record must meet to be found by navigation. Nothing here throws.

#include <cstdint>
#include <vector>

#include "database/engine/records/record.h"

namespace tervane::db {

enum class FilterOp : uint16_t {
  kPresent,
  kAtLeast,
  kAtMost,
  kDifferent,
  kGreater,
  kLess,
  kEqual,
  kAbsent,
  kContains,
};

struct FilterItem {
  static constexpr int kMaxValueSize = 100;
  static constexpr int kMaxTextLength = 99;

  int16_t attId = 0;  ///< 0 tests the object id
  int16_t type = 0;   ///< of the compared field
  int offset = 0;     ///< of the compared field within an item
  int itemSize = 0;
  FilterOp op = FilterOp::kPresent;
  int16_t charset = 0;
  uint8_t value[kMaxValueSize] = {};
  WideString text;
};

using FilterList = std::vector<FilterItem>;

/// Adds a condition; a text attribute takes `text` if that is not empty, else `value` as 8-bit text. After
/// a failure the list is as it was.
Status zb_add_filter(zbase_file_handletype& file, int16_t attId, const char* op, const void* value,
                     int valueSize, const WideChar* text);
void zb_reset_filters(zbase_file_handletype& file);

/// Whether the record meets every condition. One that cannot be tested does not, and sets `failure`.
bool zb_filter_accepts(const FilterList& filters, const zbase_file_handletype& file, const Record& record,
                       Status& failure);

/// Negative, 0 or positive as the record's value is below, at or above the filter's.
int zb_filter_compare(const void* recordValue, int16_t type, const void* filterValue);

}  // namespace tervane::db

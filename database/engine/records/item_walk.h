#pragma once

// Passing over the attribute items of a record, for the reads that every fetched record meets. Sound items of
// built-in types are read here, in the caller's code; every other item goes to the full reader of
// attributes.h, which judges and reports it. Nothing here throws.

#include <cstdint>

#include "database/dictionary/type_table.h"
#include "database/engine/records/attributes.h"

namespace tervane::db {

inline constexpr int kItemIdSize = 2;

/// The head of a built-in item, as far as passing over it or describing it needs.
struct BuiltInHead {
  int16_t type;
  int16_t size;
  int32_t count;
  int64_t headLength;
  int64_t length;  ///< with the head
};

/// Reads the head of the item that `start` begins, of `available` bytes; false where the item is damaged or
/// of a type whose size the dictionary keeps, for attItemInfo() to judge and report.
inline bool readBuiltInHead(const uint8_t* start, int64_t available, bool isZb4, BuiltInHead& head) {
  if (available < kItemIdSize) return false;
  const auto storedId = loadUnaligned<int16_t>(start);
  const int16_t attId = absoluteId(storedId);
  // Above the types, an id's run of fifty tells its type.
  if (attId < kFirstAttributeId) return false;
  const int range = attId % kFirstAttributeId / kIdsPerRange;
  const int16_t size = kBuiltInSizeOfRange[range];
  if (size == 0) return false;
  const int16_t type = kTypeOfRange[range];
  int64_t headLength = kItemIdSize;
  int32_t count = 1;
  if (storedId < 0 || type == ty_string) {
    const int64_t countSize = isZb4 ? sizeof(int32_t) : sizeof(int16_t);
    if (available < headLength + countSize) return false;
    count = isZb4 ? loadUnaligned<int32_t>(start + headLength) : loadUnaligned<int16_t>(start + headLength);
    headLength += countSize;
  }
  const int64_t valuesLength = int64_t{size} * count;
  if (count < 1 || valuesLength > available - headLength) return false;
  head = {type, size, count, headLength, headLength + valuesLength};
  return true;
}

/// The item of a sound built-in head that `start` begins.
inline zbase_attiteminfotype builtInItem(const uint8_t* start, const BuiltInHead& head) {
  const auto valuesLength = static_cast<size_t>(head.length - head.headLength);
  return {absoluteId(loadUnaligned<int16_t>(start)),
          head.type,
          head.size,
          head.count,
          static_cast<int32_t>(head.length),
          ByteView(start + head.headLength, valuesLength)};
}

enum class BuiltInSearch { kFound, kAbsent, kOtherItem };

/// Walks the sound built-in items for `attId`: kFound with the item's `start` and `head`; kAbsent where the
/// items end, as attGet() would find, before one of another kind; or kOtherItem at the first item of another
/// kind, which only attGet() may judge. Reports nothing.
inline BuiltInSearch findBuiltIn(const Record& record, bool isZb4, int16_t attId, const uint8_t*& start,
                                 BuiltInHead& head) {
  const int16_t wanted = absoluteId(attId);
  const uint8_t* at = record.data.data();
  const uint8_t* const end = at + record.data.size();
  while (end - at >= kItemIdSize) {
    const auto storedId = loadUnaligned<int16_t>(at);
    if (storedId == 0) break;
    if (!readBuiltInHead(at, end - at, isZb4, head)) return BuiltInSearch::kOtherItem;
    if (absoluteId(storedId) == wanted) {
      start = at;
      return BuiltInSearch::kFound;
    }
    at += head.length;
  }
  return BuiltInSearch::kAbsent;
}

}  // namespace tervane::db

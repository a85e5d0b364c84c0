#pragma once

// The attribute items of a record in memory. The file gives the layout and the dictionary; it is not read.
// Nothing here throws.

#include <cstdint>

#include "database/engine/records/record.h"

namespace tervane::db {

/// Zb3 allows no more than this of items in a value and of bytes in a record; no item is larger anywhere.
inline constexpr int kZb3MaxItems = 32000;
inline constexpr int kZb3MaxDataLength = 32000;
inline constexpr int kMaxItemSize = 32000;

/// One attribute of a record. A string has item size 1 and counts its bytes.
struct zbase_attiteminfotype {
  int16_t attId = 0;  ///< positive
  int16_t dataType = 0;
  int16_t itemSize = 0;
  int32_t itemCount = 0;
  int32_t itemLength = 0;  ///< with its head
  ByteView values;         ///< inside the record, so valid until that changes; not aligned, not terminated
};

/// Describes the item at `offset` of the data; false, after reporting -14, for a damaged one.
bool attItemInfo(const Record& record, const zbase_file_handletype& file, int32_t offset,
                 zbase_attiteminfotype& item);
/// The offset of the item after the one at `offset`; 0 when there is none, -1 or -2 for damaged data.
int32_t attNextItem(const Record& record, const zbase_file_handletype& file, int32_t offset);

/// 1 when found; else `item` is empty and the result 0, or -14 for damaged data.
Status attGet(const Record& record, const zbase_file_handletype& file, int16_t attId,
              zbase_attiteminfotype& item);
/// The same for a string (else -34), converted. A negative character set means the dictionary's.
Status attGetWsz(const Record& record, const zbase_file_handletype& file, int16_t attId, WideString& text,
                 int charsetId);

/// Replaces the value or appends it; a count below 1 removes it. After a failure the record is unchanged.
/// Unless the item stores its size (user types of Zb4), `itemSize` must be that of the type, else -35.
Status attInsert(Record& record, const zbase_file_handletype& file, const void* values, int16_t attId,
                 int itemSize, int32_t count);
/// With the item size that the dictionary gives; -35 when it gives none.
Status attInsertTyped(Record& record, const zbase_file_handletype& file, const void* values, int16_t attId,
                      int32_t count);
/// For a string (else -34). A null or empty text removes it.
Status attInsertWsz(Record& record, const zbase_file_handletype& file, int16_t attId, const WideChar* text,
                    int charsetId);

/// 1 when removed, 0 when absent, -1 for damaged data.
Status attRemove(Record& record, const zbase_file_handletype& file, int16_t attId);

}  // namespace tervane::db

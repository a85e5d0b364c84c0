#pragma once

// A record in memory. Nothing here throws.

#include <cstdint>
#include <memory>
#include <vector>

#include "database/engine/records/object_id.h"
#include "tervane/database/handles.h"

namespace tervane::db {

/// Where a block lies in a chain of extension pages.
struct ChainRef {
  int32_t page = 0;
  int32_t length = 0;

  bool exists() const { return page >= 1 && length >= 1; }
};

}  // namespace tervane::db

struct zbase_record_handletype {
  char tag[4] = {'Z', 'B', 'R', 'C'};
  tervane::db::zbase_objidtype id;
  tervane::db::ChainRef attachment;  ///< as it was when the record was fetched
  std::vector<uint8_t> data;         ///< the attribute items
};

namespace tervane::db {

using Record = zbase_record_handletype;
using RecordPtr = std::unique_ptr<Record>;

/// Whether a caller's pointer is a record handle.
inline bool isRecord(const Record* record) {
  return record != nullptr && std::memcmp(record, "ZBRC", sizeof Record::tag) == 0;
}

/// A new empty record, and a new copy; null when memory is exhausted.
RecordPtr recInit();
RecordPtr recCopyConstruct(const Record& source);
/// False, with the target unchanged, when memory is exhausted.
bool recCopy(Record& target, const Record& source);
/// 0, or -2 and no data.
Status recSetData(Record& record, ByteView data);
inline void recResetData(Record& record) { record.data.clear(); }

/// Frees what `held` points to, if that is a record, and puts `replacement` in its place.
void recReplacePtr(Record*& held, Record* replacement);
inline void recFreePtr(Record*& held) { recReplacePtr(held, nullptr); }

}  // namespace tervane::db

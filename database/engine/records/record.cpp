#include "database/engine/records/record.h"

#include "foundation/memory/guard.h"

namespace tervane::db {

RecordPtr recInit() {
  return guarded(nullptr, [] { return RecordPtr(new Record); });
}

RecordPtr recCopyConstruct(const Record& source) {
  return guarded(nullptr, [&] { return std::make_unique<Record>(source); });
}

bool recCopy(Record& target, const Record& source) {
  return guarded([&] { target = Record(source); });
}

Status recSetData(Record& record, ByteView data) {
  if (guarded([&] { record.data = std::vector<uint8_t>(data.begin(), data.end()); })) return kOk;
  recResetData(record);
  return kOutOfMemory;
}

void recReplacePtr(Record*& held, Record* replacement) {
  if (held != replacement && isRecord(held)) {
    // Volatile, or the store is dropped as dead; it gives a stale handle a chance to be refused.
    *static_cast<volatile char*>(held->tag) = 0;
    delete held;
  }
  held = replacement;
}

}  // namespace tervane::db

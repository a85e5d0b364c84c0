#pragma once

#include <optional>

#include "database/dictionary/type_table.h"
#include "database/engine/file/file_handle.h"
#include "database/engine/records/attributes.h"
#include "tervane/database/database.h"

namespace tervane::db {

using Value = zbase_attiteminfotype;

inline constexpr int16_t kAnyType = 0;

/// One attribute of a CZbase's current record. Construction makes the checks that all members for values
/// share; if one fails, its code is the object's last error and every operation fails.
class AttributeAccess {
 public:
  AttributeAccess(CZbase& db, int16_t attId, int16_t requiredType = kAnyType)
      : db_(db), attId_(attId), requiredType_(requiredType), valid_(conclude(check())) {}

  bool isValid() const { return valid_; }
  /// Keeps the status as the object's last error; false for a failure.
  bool conclude(Status status) { return db_.conclude(status); }

  std::optional<Value> read() {
    Value value;
    if (!valid_) return std::nullopt;
    const Status status = attGet(*db_.curRecPtr(), *db_.file_, attId_, value);
    if (!conclude(status) || status == 0) return std::nullopt;
    if (requiredType_ == kAnyType || value.itemSize == builtInSize(requiredType_)) return value;
    conclude(kBadItemSize);
    return std::nullopt;
  }

  /// An item size below 1 means the dictionary's.
  bool write(const void* items, int64_t count, int itemSize) {
    if (!valid_) return false;
    if (count > kMaxItems) return conclude(kTooManyItems);
    Record& record = *db_.curRecPtr();
    const auto n = static_cast<int32_t>(count);
    return conclude(itemSize < 1 ? attInsertTyped(record, *db_.file_, items, attId_, n)
                                 : attInsert(record, *db_.file_, items, attId_, itemSize, n));
  }

 private:
  static constexpr int kMaxItems = 64000;

  Status check() const {
    if (!db_.currentRecord_.dataOk()) return kRecordNotInitialized;
    if (!isFile(db_.file_)) return kFileNotInitialized;
    return requiredType_ == kAnyType || CZbDdz::attIdToDatatypeId(attId_) == requiredType_ ? kOk
                                                                                           : kTypeConflict;
  }

  CZbase& db_;
  int16_t attId_;
  int16_t requiredType_;
  bool valid_;
};

/// Calls `visit` with each value in stored order until it gives a failure. Returns that, or -14 for
/// damaged data.
template <class Visit>
Status forEachValue(const Record& record, const FileHandle& file, Visit visit) {
  Value value;
  for (int32_t offset = 0; offset < std::ssize(record.data); offset += value.itemLength) {
    if (!attItemInfo(record, file, offset, value)) return kBadRecordStructure;
    if (const Status status = visit(value); status != kOk) return status;
  }
  return kOk;
}

}  // namespace tervane::db

#pragma once

// Changing the records of a file. Each function is one operation. Nothing here throws.

#include "database/engine/records/record.h"

namespace tervane::db {

/// Attachment lengths that bring no bytes.
inline constexpr int32_t kKeepAttachment = 0;
inline constexpr int32_t kRemoveAttachment = -1;

/// Inserts the record or replaces the one with its key. On success `storedAttachment` receives where the
/// attachment now lies. A record that the file cannot take is refused before anything changes, and the
/// refusal neither is recorded nor ends a lock span.
Status saveRecord(zbase_file_handletype& file, const Record& record, const void* attachment = nullptr,
                  int32_t attachmentLength = kKeepAttachment, ChainRef* storedAttachment = nullptr);

/// 0, 1 when there is no such record, or a failure. The raw id is that of makeKey().
Status deleteRecord(zbase_file_handletype& file, const void* classId, const void* rawId);

}  // namespace tervane::db

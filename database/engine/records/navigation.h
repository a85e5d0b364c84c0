#pragma once

// Fetching records. Each function is one operation. Null means that there is no such record, unless the
// file's lastError tells of a failure. Nothing here throws.

#include <vector>

#include "database/engine/records/record.h"

namespace tervane::db {

enum class FetchMode : int16_t { kExact = 0, kEqualOrNext = 1, kFirst = 2, kNext = 3, kPrevious = 4 };

/// 1, 0 or a failure; no filter applies. Raw ids are those of makeKey().
Status existRec(zbase_file_handletype& file, const void* classId, const void* rawId);

/// With kExact no filter applies.
RecordPtr findRec(zbase_file_handletype& file, const void* classId, const void* rawId, FetchMode mode);

/// The record with exactly this key.
RecordPtr findRec(zbase_file_handletype& file, const zbase_objidtype& key);

RecordPtr firstRec(zbase_file_handletype& file);
RecordPtr lastRec(zbase_file_handletype& file);
/// `key` need not be in the file.
RecordPtr stepRec(zbase_file_handletype& file, const zbase_objidtype& key, FetchMode mode);
/// stepRec() from the file's currentId with no filters set, kNext or kPrevious, which then sets currentId to
/// the record's id. A step from the record that this handed out last goes on from its place, unless that page
/// changed since.
RecordPtr stepFromCurrent(zbase_file_handletype& file, FetchMode mode);

/// The same within one class.
RecordPtr firstMember(zbase_file_handletype& file, const void* classId);
RecordPtr lastMember(zbase_file_handletype& file, const void* classId);
RecordPtr stepMember(zbase_file_handletype& file, const zbase_objidtype& key, FetchMode mode);

/// Replace the contents of `records` by all that pass the filters; false after a failure.
bool fetchAllRecs(zbase_file_handletype& file, std::vector<RecordPtr>& records);
bool fetchMembersOf(zbase_file_handletype& file, const void* classId, std::vector<RecordPtr>& records);

/// Reads an attachment into a new block that has two zero bytes after it; 0, or a failure and no block.
Status readAttachment(zbase_file_handletype& file, ChainRef attachment, Block<uint8_t>& bytes);

}  // namespace tervane::db

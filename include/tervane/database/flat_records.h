#pragma once

// The flat functions for records, their ids, attachments and filters. Those that return a status give -21
// for a handle that is no file and -23 for one that is no record. Outputs may be null.
//
// A class id is as many bytes as the file's class-id length. A raw object id is a 32-bit number in a file
// with numeric ids, else text: terminated in Zb4, and in Zb3 padded with blanks to the object-id length.
// Every record returned is new and the caller's, to be freed with zbreleaserec(). Null means that there is
// none, unless zbgetlasterror() tells of a failure.

#include <cstdint>

#include "tervane/database/handles.h"
#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

extern "C" {

/// An empty record; it is in the file only once it is saved.
TERVANE_API zbase_record_handletype* zbcreaterec(zbase_file_handletype* file, const uint8_t* classId,
                                                 const void* objId);
TERVANE_API zbase_record_handletype* zbcopyrec(zbase_record_handletype* rec);
/// Always 0, also for null.
TERVANE_API int16_t zbreleaserec(zbase_record_handletype* rec);
/// Removes all attributes; `file` is not used.
TERVANE_API int16_t zbresetrec(zbase_file_handletype* file, zbase_record_handletype* rec);

/// Inserts the record or replaces the one with its key, whose attachment stays. A refused save changes
/// nothing: -22 for the reserved highest keys, -39 for an id that is empty, of the wrong kind or too long for
/// the page size, -4 for too much data, -9 and -44 for a full file.
TERVANE_API int16_t zbsaverec(zbase_file_handletype* file, zbase_record_handletype* rec);
/// The same with a new attachment; a length below 1 deletes the stored one.
TERVANE_API int16_t zbsaverecwithahm(zbase_file_handletype* file, zbase_record_handletype* rec,
                                     const void* data, int32_t length);
/// 1 when there is no such record.
TERVANE_API int16_t zbdeleterec(zbase_file_handletype* file, const uint8_t* classId, const void* objId);

/// 1 or 0, whatever the filters.
TERVANE_API int zbexistrec(zbase_file_handletype* file, const uint8_t* classId, const void* objId);
/// Mode 0: the record with this id, whatever the filters. Mode 1: the first from this id on that passes them.
TERVANE_API zbase_record_handletype* zbfindrec(zbase_file_handletype* file, const uint8_t* classId,
                                               const void* objId, int16_t mode);

/// Walk the records that pass the filters in key order. A step starts from `rec`, which is not freed, or
/// for null from the record that one of these eight returned last since zbbeginquickread() or the like.
TERVANE_API zbase_record_handletype* zbfirstrec(zbase_file_handletype* file);
TERVANE_API zbase_record_handletype* zblastrec(zbase_file_handletype* file);
TERVANE_API zbase_record_handletype* zbnextrec(zbase_file_handletype* file, zbase_record_handletype* rec);
TERVANE_API zbase_record_handletype* zbprevrec(zbase_file_handletype* file, zbase_record_handletype* rec);
TERVANE_API zbase_record_handletype* zbfirstmember(zbase_file_handletype* file, const uint8_t* classId);
TERVANE_API zbase_record_handletype* zblastmember(zbase_file_handletype* file, const uint8_t* classId);
TERVANE_API zbase_record_handletype* zbnextmember(zbase_file_handletype* file, zbase_record_handletype* rec);
TERVANE_API zbase_record_handletype* zbprevmember(zbase_file_handletype* file, zbase_record_handletype* rec);

/// 1 when ids and attribute bytes are equal, else 0.
TERVANE_API int zbequalrecs(zbase_record_handletype* a, zbase_record_handletype* b);
TERVANE_API int zbismember(zbase_file_handletype* file, zbase_record_handletype* rec, const uint8_t* classId);

/// The class id, not terminated, and the raw object id, for which Zb4 text needs 251 bytes.
TERVANE_API int16_t zbgetID(zbase_file_handletype* file, zbase_record_handletype* rec, uint8_t* classId,
                            char* objId);
TERVANE_API int16_t zbsetID(zbase_file_handletype* file, zbase_record_handletype* rec, const uint8_t* classId,
                            const void* objId);
TERVANE_API int16_t zbgetclassID(zbase_file_handletype* file, zbase_record_handletype* rec, uint8_t* classId);
/// -1 in a file with text ids.
TERVANE_API int16_t zbgetobjIDdw(zbase_file_handletype* file, zbase_record_handletype* rec, uint32_t* objId);
/// The object id as text without trailing blanks; a number in signed decimal.
TERVANE_API int16_t zbgetobjIDsz(zbase_file_handletype* file, zbase_record_handletype* rec, char* text,
                                 int size);

/// Between text and raw object id; either needs up to 251 bytes. -18 for a text that is no 32-bit number in
/// a file with numeric ids.
TERVANE_API int16_t zbobjIDfromsz(zbase_file_handletype* file, void* raw, const char* text);
TERVANE_API int16_t zbobjIDtosz(zbase_file_handletype* file, const void* raw, char* text);

/// The attachment of a fetched record, in a block to be freed with zbreleaseahm(). The record remembers where
/// it lay, so fetch the record again after its attachment was changed.
TERVANE_API uint8_t* zbgetahm(zbase_file_handletype* file, zbase_record_handletype* rec, uint32_t* length);
TERVANE_API int16_t zbreleaseahm(void* block);
TERVANE_API uint32_t zbgetahmlen(zbase_file_handletype* file, zbase_record_handletype* rec);
/// Deletes the attachment of the stored record with the id of `rec`; 0 also when there is no such record.
TERVANE_API int16_t zbdeleteahm(zbase_file_handletype* file, zbase_record_handletype* rec);

/// Add a condition on an attribute, or with id 0 on the object id. `op` is ">=", "<=", "<>", ">", "<" or "=",
/// after "X", "Y" or "Z" for a point; "!" for absent; empty for present, or with a text for "contains" in any
/// case. `value` has the attribute's own width. One matching item of an array is enough.
TERVANE_API int16_t zbsetfilter(zbase_file_handletype* file, int16_t attId, const char* op, const void* value,
                                int valueSize);
TERVANE_API int16_t zbsetfilterw(zbase_file_handletype* file, int16_t attId, const char* op,
                                 const WideChar* text);
TERVANE_API int16_t zbresetfilter(zbase_file_handletype* file);
}

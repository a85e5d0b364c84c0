#pragma once

// The flat functions for the attributes of records. Those that return a status give -21 for a handle that is
// no file and -24 for one that is no record. A negative character set means the one in the dictionary. The
// forms that take the record by address work on `*rec` and never replace it.

#include <cstdint>

#include "tervane/database/handles.h"
#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

extern "C" {

/// Copies a value into `buf`, as many whole items as fit, or without `buf` into a new block to be freed with
/// zbreleaseatt(); a string is terminated. Returns where it went, and in `*nItems` the items copied. An
/// absent value gives null, 0 items and a zeroed `buf`. The 16-bit forms count no further than 32767.
TERVANE_API void* zb4copyatt(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t attId,
                             int32_t* nItems, void* buf, int32_t bufSize);
TERVANE_API void* zbcopyatt(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t attId,
                            int16_t* nItems, void* buf, int16_t bufSize);

/// The same for each attribute in stored order. The file handle keeps the place.
TERVANE_API void* zb4copyfirstatt(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t* attId,
                                  int32_t* nItems, void* buf, int32_t bufSize);
TERVANE_API void* zb4copynextatt(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t* attId,
                                 int32_t* nItems, void* buf, int32_t bufSize);
TERVANE_API void* zbcopyfirstatt(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t* attId,
                                 int16_t* nItems, void* buf, int16_t bufSize);
TERVANE_API void* zbcopynextatt(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t* attId,
                                int16_t* nItems, void* buf, int16_t bufSize);

/// The same for the stored record with this id.
TERVANE_API void* zb4findatt(zbase_file_handletype* file, const uint8_t* classId, const void* objId,
                             int16_t attId, int32_t* nItems, void* buf, int32_t bufSize);
TERVANE_API void* zbfindatt(zbase_file_handletype* file, const uint8_t* classId, const void* objId,
                            int16_t attId, int16_t* nItems, void* buf, int16_t bufSize);

/// A string as wide text, in `buf` of `bufBytes` bytes or in a new block to be freed with zbreleaseatt();
/// null when absent, with `buf` then holding an empty text.
TERVANE_API WideChar* zbcopywsz(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t attId,
                                WideChar* buf, int bufBytes, int16_t charsetId);

TERVANE_API int16_t zbreleaseatt(void* block);

/// Replaces a value by `n` items of the size that the dictionary gives; below 1 removes it.
TERVANE_API int16_t zb4insertatt(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t attId,
                                 const void* data, int32_t n);
TERVANE_API int16_t zbinsertatt(zbase_file_handletype* file, zbase_record_handletype** rec, int16_t attId,
                                const void* data, int32_t n);
/// Only the user types of Zb4 store their item size; for others it must be the type's, else -35.
TERVANE_API int16_t zb4insertbin(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t attId,
                                 const void* data, int32_t n, int16_t itemSize);

/// For strings only, else -34. A null or empty text removes the value.
TERVANE_API int16_t zb4insertwsz(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t attId,
                                 const WideChar* text, int16_t charsetId);
TERVANE_API int16_t zbinsertwsz(zbase_file_handletype* file, zbase_record_handletype** rec, int16_t attId,
                                const WideChar* text, int16_t charsetId);

/// 0 also when the value is absent.
TERVANE_API int16_t zb4removeatt(zbase_file_handletype* file, zbase_record_handletype* rec, int16_t attId);
TERVANE_API int16_t zbremoveatt(zbase_file_handletype* file, zbase_record_handletype** rec, int16_t attId);

/// Change one attribute of a stored record; 0 also when there is no such record. -1 when the file cannot be
/// opened for update, -2 when the value is refused.
TERVANE_API int16_t zbsaveatt(zbase_file_handletype* file, const uint8_t* classId, const void* objId,
                              int16_t attId, const void* data, int32_t n);
TERVANE_API int16_t zbdeleteatt(zbase_file_handletype* file, const uint8_t* classId, const void* objId,
                                int16_t attId);
}

#pragma once

// The flat functions for dictionaries; CZbDdz describes the operations. Those that return a status give -21
// for a handle that is no dictionary. 8-bit paths are in the system code page. Outputs may be null.

#include <cstdint>

#include "tervane/database/handles.h"
#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

extern "C" {

/// A new dictionary without definitions; null when memory is exhausted.
TERVANE_API zbase_ddz_handletype* ddz_createdatabase(const char* name, int16_t pageSize, int16_t idKind,
                                                     int16_t keyKind, int16_t classIdLen, int16_t objIdLen,
                                                     int32_t userVersion, int16_t version);
/// Reads a dictionary file; null when that fails or the password is wrong.
TERVANE_API zbase_ddz_handletype* ddz_opendatabasew(const WideChar* path, const char* password, void* unused);
TERVANE_API zbase_ddz_handletype* ddz_opendatabase(const char* path, const char* password, void* unused);
TERVANE_API int16_t ddz_releasedatabase(zbase_ddz_handletype* ddz);

TERVANE_API int16_t ddz_savedatabasew(zbase_ddz_handletype* ddz, const WideChar* path);
TERVANE_API int16_t ddz_savedatabase(zbase_ddz_handletype* ddz, const char* path);
TERVANE_API int16_t ddz_setpassword(zbase_ddz_handletype* ddz, const char* password);

/// 0 when new, 1 when known with this size, -28 when known with another.
TERVANE_API int16_t ddz_registerdatatype(zbase_ddz_handletype* ddz, int16_t typeId, int16_t itemSize);
TERVANE_API int16_t ddz_getdatatype(int16_t attId);

/// These four give 0 for a bad handle.
TERVANE_API int16_t ddz_datatypesize(zbase_ddz_handletype* ddz, int16_t datatype);
TERVANE_API int16_t ddz_attitemsize(zbase_ddz_handletype* ddz, int16_t attId);
TERVANE_API int16_t ddz_attsymboltoID(zbase_ddz_handletype* ddz, const char* symbol);
TERVANE_API int16_t ddz_getcharset(zbase_ddz_handletype* ddz, int16_t attId);

/// Write the symbol, or "?", into the 22 bytes at `out` and return `out`.
TERVANE_API char* ddz_attIDtosymbol(zbase_ddz_handletype* ddz, int16_t attId, char* out);
TERVANE_API char* ddz_classIDtosymbol(zbase_ddz_handletype* ddz, const uint8_t* classId, char* out);
/// Writes four bytes and returns `classId`; else a zero byte, and returns null.
TERVANE_API uint8_t* ddz_classsymboltoID(zbase_ddz_handletype* ddz, const char* symbol, uint8_t* classId);

TERVANE_API int16_t ddz_getIDinfo(zbase_ddz_handletype* ddz, int16_t* idKind, int16_t* keyKind,
                                  int16_t* classIdLen, int16_t* objIdLen);
TERVANE_API int16_t ddz_getattinfo(zbase_ddz_handletype* ddz, int16_t attId, char* symbol, int16_t* type,
                                   int16_t* itemSize, int16_t* nItems, int16_t* len, int16_t* decimals);
TERVANE_API int16_t ddz_getrecmemberinfo(zbase_ddz_handletype* ddz, int16_t attId, int16_t memberIndex,
                                         char* symbol, int16_t* type, int16_t* size, int16_t* offset,
                                         int16_t* len, int16_t* decimals);
/// -21 for a bad handle.
TERVANE_API int32_t ddz_getupdatevernmb(zbase_ddz_handletype* ddz);
/// Writes "name|name|", a filter for file dialogs, cut to `outSize`.
TERVANE_API int16_t ddz_makemask(zbase_ddz_handletype* ddz, char* out, int outSize);
}

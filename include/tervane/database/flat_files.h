#pragma once

// The flat functions for database files and streams. Those that return a status give 0 or a failure code,
// -21 for a handle that is no file. 8-bit paths are in the system code page. Outputs may be null. A file
// handle that one of them returns is the caller's, to be freed with zbclosedatabase(); null means failure.
//
// Outside a lock span every call opens the file, and flushes and closes it again. A file that another
// handle or process holds is tried for five seconds; then the call fails with -16.
//
// An update span (zbbeginquickupdate() to zbendquick(), or outside one each call that writes) is atomic: if
// the process dies, the power fails or a write fails within it, the file is found as it was before the
// span. Once the call that ends it has returned 0, its changes survive a power cut. A database in memory
// and stream files have none of this.

#include <cstdint>

#include "tervane/database/handles.h"
#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

extern "C" {

/// Opens a database with a dictionary file, or without one by its own header. With `create` and a
/// dictionary a missing file is created, and an empty `dbPath` gives a database in memory.
TERVANE_API zbase_file_handletype* zbopendatabasew(const WideChar* ddzPath, const WideChar* dbPath,
                                                   int create, int16_t* err);
/// With two empty paths this form returns null and leaves `*err` alone.
TERVANE_API zbase_file_handletype* zbopendatabase(const char* ddzPath, const char* dbPath, int create,
                                                  int16_t* err);

/// A handle that is not yet opened or created; an empty path gives a database in memory. The dictionary
/// stays the caller's and must outlive the handle.
TERVANE_API zbase_file_handletype* ddz_initfilew(zbase_ddz_handletype* ddz, const WideChar* path,
                                                 int16_t* err);
TERVANE_API zbase_file_handletype* ddz_initfile(zbase_ddz_handletype* ddz, const char* path, int16_t* err);

/// Replaces the database by an empty one. On disk the new file is written beside the old one and takes its
/// place in one step once it is complete; a failure, -1 also when another handle holds the old file, leaves
/// the old file whole.
TERVANE_API int16_t zbcreatefile(zbase_file_handletype* file);

/// Both end a lock span and free the handle, also when they return the failure of the flush.
TERVANE_API int16_t zbreleasefile(zbase_file_handletype* file);
TERVANE_API int16_t zbclosedatabase(zbase_file_handletype* file);

/// Begin a lock span, shared with other readers or exclusive. A recorded failure ends it. The changes made
/// in a span are on the disk once zbendquick() has returned 0; zbflush() writes them out but commits
/// nothing, and a span that fails or dies before its end is undone whole.
TERVANE_API int16_t zbbeginquickread(zbase_file_handletype* file);
TERVANE_API int16_t zbbeginquickupdate(zbase_file_handletype* file);
/// Returns the last error.
TERVANE_API int16_t zbendquick(zbase_file_handletype* file);
TERVANE_API int16_t zbflush(zbase_file_handletype* file);
/// 1 while a lock span holds a disk file.
TERVANE_API int zbfileisopen(zbase_file_handletype* file);

/// The first failure of the latest operation, or 0.
TERVANE_API int16_t zbgetlasterror(zbase_file_handletype* file);

/// "VIRTUAL" for a database in memory. Both sizes count bytes.
TERVANE_API int16_t zbgetfilename(zbase_file_handletype* file, char* buf, int bufSize);
TERVANE_API int16_t zbgetfilenamew(zbase_file_handletype* file, WideChar* buf, int bufBytes);

/// Ends a lock span and points the handle at another file of the same structure.
TERVANE_API int16_t zbswitchfile(zbase_file_handletype* file, const char* path);
TERVANE_API int16_t zbswitchfilew(zbase_file_handletype* file, const WideChar* path);

/// The header as the latest operation saw it. For a bad handle the record count is -1 and the others 0.
TERVANE_API int32_t zbgetnrecs(zbase_file_handletype* file);
TERVANE_API int32_t zbgetupdatevernmb(zbase_file_handletype* file);
TERVANE_API int32_t zbgetuserversID(zbase_file_handletype* file);
/// -4 for numeric object ids, else 0.
TERVANE_API int16_t zbgetIDtype(zbase_file_handletype* file);
/// The file's dictionary, which stays the file's or its opener's: never release it. Null for a bad handle.
TERVANE_API zbase_ddz_handletype* zbgethddz(zbase_file_handletype* file);

TERVANE_API int16_t zbsetupdatevernmb(zbase_file_handletype* file, int32_t id);

/// Writes the sizes of the dictionary's user types into a Zb3 file.
TERVANE_API int16_t zbupdateuserrecsizes(zbase_file_handletype* file);
/// Between two Zb3 files: `dest` learns the user types of `src` that it lacks.
TERVANE_API int16_t zbmergeuserdatainfo(zbase_file_handletype* dest, zbase_file_handletype* src);

/// A ZbEngine::filetypeId.
TERVANE_API int16_t zbgetfiletypew(const WideChar* path);
TERVANE_API int16_t zbgetfiletype(const char* path);

/// The records that pass the filters, as a stream; free it with zbreleasestreambuf().
TERVANE_API uint8_t* zbcreatestreambuf(zbase_file_handletype* file, uint32_t* length);
TERVANE_API int16_t zbreleasestreambuf(void* block);
/// Writes the records that pass the filters as a stream file; -2 when memory runs out.
TERVANE_API int16_t zbwritestreamw(zbase_file_handletype* file, const WideChar* path);
TERVANE_API int16_t zbwritestream(zbase_file_handletype* file, const char* path);

/// A new database in memory from a stream. `*err` is always set.
TERVANE_API zbase_file_handletype* zbreadstreambuf(const uint8_t* data, uint32_t length, int16_t* err);
TERVANE_API zbase_file_handletype* zbreadstreamw(const WideChar* path, int16_t* err);
TERVANE_API zbase_file_handletype* zbreadstream(const char* path, int16_t* err);

/// Saves a stream's records into a database of the same structure. Those saved before a failure stay.
TERVANE_API int16_t zbreadstreamtow(zbase_file_handletype* file, const WideChar* path);
TERVANE_API int16_t zbreadstreamto(zbase_file_handletype* file, const char* path);

/// The heap of all blocks that cross this interface.
TERVANE_API void* zb_alloc_mem(int size);
TERVANE_API void* zb_realloc_mem(void* block, int size);
TERVANE_API void zb_free_mem(void* block);
}

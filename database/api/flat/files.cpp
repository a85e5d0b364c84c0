/*
 * Gives callers flat functions for opening, locking, streaming, switching and closing database
 * files, on top of the engine's file and stream code. A function that takes a FileHandle tests it
 * with isFile and answers a bad one with kBadFileHandle or, where it returns a plain value, with
 * one such as 0, -1 or null. Functions that hand over a new file go through newFile, which turns
 * an owned FilePtr into a raw handle and writes the outcome to err. Narrow paths are converted
 * from the system code page and then take the same way as wide ones.
 */
#include "database/api/flat/arguments.h"
#include "database/api/paths.h"
#include "database/busy_retry.h"
#include "database/engine/file/database_file.h"
#include "database/engine/file/journal.h"
#include "database/engine/file/user_sizes.h"
#include "database/engine/streams/stream_format.h"
#include "database/engine/streams/streams.h"
#include "tervane/database/engine.h"
#include "tervane/database/flat_files.h"

using namespace tervane;
using namespace tervane::db;

namespace {

/// Hands over the file that `make(code)` gives.
template <class Make>
FileHandle* newFile(int16_t* err, Make make) {
  // Set before the call because an exception skips whatever make would have written: guarded then
  // gives the null file and err reports kOutOfMemory.
  Status code = kOutOfMemory;
  FilePtr file = guarded(nullptr, [&] { return make(code); });
  setOutput(err, code);
  // Ownership passes to the caller, who gives the file back through zbreleasefile or
  // zbclosedatabase.
  return file.release();
}

// A handle that casts to no dictionary leaves kBadFileHandle in code and gives no file; otherwise
// fileConstruct receives code to put its own result there.
FilePtr initFile(zbase_ddz_handletype* ddz, const WideChar* path, Status& code) {
  CZbDdz* dictionary = CZbDdz::cast(ddz);
  code = kBadFileHandle;
  return dictionary != nullptr ? fileConstruct(*dictionary, path, false, code) : nullptr;
}

// Tells the kind of a file from its first bytes. The caller must supply the length of the stream
// magic plus the two bytes of the version behind it.
ZbEngine::filetypeId filetypeOf(const uint8_t* start) {
  constexpr uint32_t kDictionaryZb3 = 12;
  constexpr uint32_t kDictionaryZb4 = 14;
  if (std::memcmp(start, kStreamMagic.data(), kStreamMagic.size()) == 0) {
    // Once the magic matches, the version alone decides: an unknown one gives ft_unknown and is
    // not tried as a dictionary or a database.
    const auto version = loadUnaligned<int16_t>(start + kStreamMagic.size());
    if (version == kStreamVersionZb3) return ZbEngine::ft_stream3;
    return version == kStreamVersionZb4 ? ZbEngine::ft_stream4 : ZbEngine::ft_unknown;
  }
  // Dictionary numbers are compared as 32 bits, database versions as 16. The bytes 0E 00 00 00
  // read as 14 and give ft_dictionary4, while 0E 00 01 00 read as 65550 and go on to the 16-bit
  // tests.
  if (loadUnaligned<uint32_t>(start) == kDictionaryZb3) return ZbEngine::ft_dictionary3;
  if (loadUnaligned<uint32_t>(start) == kDictionaryZb4) return ZbEngine::ft_dictionary4;
  if (loadUnaligned<int16_t>(start) == kVersionZb3) return ZbEngine::ft_database3;
  return loadUnaligned<int16_t>(start) == kVersionZb4 ? ZbEngine::ft_database4 : ZbEngine::ft_unknown;
}

}  // namespace

FileHandle* zbopendatabasew(const WideChar* ddzPath, const WideChar* dbPath, int create, int16_t* err) {
  return newFile(err, [&](Status& code) { return openDatabaseFile(ddzPath, dbPath, create != 0, code); });
}

FileHandle* zbopendatabase(const char* ddzPath, const char* dbPath, int create, int16_t* err) {
  if (viewOf(ddzPath).empty() && viewOf(dbPath).empty()) return nullptr;
  // The paths are converted inside the callback so that a failed allocation reaches newFile as
  // kOutOfMemory. The temporary strings live until openDatabaseFile returns, which keeps their
  // c_str() pointers valid for the call.
  return newFile(err, [&](Status& code) {
    return openDatabaseFile(widePath(ddzPath).c_str(), widePath(dbPath).c_str(), create != 0, code);
  });
}

FileHandle* ddz_initfilew(zbase_ddz_handletype* ddz, const WideChar* path, int16_t* err) {
  return newFile(err, [&](Status& code) { return initFile(ddz, path, code); });
}

FileHandle* ddz_initfile(zbase_ddz_handletype* ddz, const char* path, int16_t* err) {
  return newFile(err, [&](Status& code) { return initFile(ddz, widePath(path).c_str(), code); });
}

int16_t zbcreatefile(FileHandle* file) { return isFile(file) ? createFile(*file) : kBadFileHandle; }

int16_t zbreleasefile(FileHandle* file) { return isFile(file) ? fileDestruct(file) : kBadFileHandle; }

int16_t zbclosedatabase(FileHandle* file) { return zbreleasefile(file); }

int16_t zbbeginquickread(FileHandle* file) {
  return isFile(file) ? lockFile(*file, Access::kRead) : kBadFileHandle;
}

int16_t zbbeginquickupdate(FileHandle* file) {
  return isFile(file) ? lockFile(*file, Access::kUpdate) : kBadFileHandle;
}

// The result of closeDisk is not looked at; the outcome is whatever the file then holds as its
// last error. A bad handle gets kBadFileHandle from zbgetlasterror.
int16_t zbendquick(FileHandle* file) {
  if (isFile(file)) closeDisk(*file);
  return zbgetlasterror(file);
}

int16_t zbflush(FileHandle* file) { return isFile(file) ? flushCache(*file) : kBadFileHandle; }

int zbfileisopen(FileHandle* file) { return isFile(file) && file->disk.isOpen(); }

int16_t zbgetlasterror(FileHandle* file) { return isFile(file) ? file->lastError : kBadFileHandle; }

int16_t zbgetfilename(FileHandle* file, char* buf, int bufSize) {
  // Emptied first, so that a bad handle or a failed conversion leaves a terminated empty text
  // rather than old contents.
  copyTerminated(buf, bufSize, "");
  if (!isFile(file)) return kBadFileHandle;
  return guarded([&] { copyTerminated(buf, bufSize, toNarrow(file->name, kCodePageSystem)); }) ? kOk
                                                                                               : kOutOfMemory;
}

int16_t zbgetfilenamew(FileHandle* file, WideChar* buf, int bufBytes) {
  // The size comes in bytes but copyTerminated counts characters of two bytes: 260 bytes make room
  // for 130, the terminator included.
  copyTerminated(buf, bufBytes / 2, isFile(file) ? file->name : WIDE(""));
  return isFile(file) ? kOk : kBadFileHandle;
}

int16_t zbswitchfilew(FileHandle* file, const WideChar* path) {
  return isFile(file) ? switchFile(*file, path) : kBadFileHandle;
}

int16_t zbswitchfile(FileHandle* file, const char* path) {
  return withWidePath(path, kOutOfMemory, [&](const WideChar* wide) { return zbswitchfilew(file, wide); });
}

// A bad handle gives -1, which keeps it apart from a file without records. The two version getters
// below give 0 instead, which a file can hold as well.
int32_t zbgetnrecs(FileHandle* file) {
  return isFile(file) ? static_cast<int32_t>(file->header.recordCount) : -1;
}

int32_t zbgetupdatevernmb(FileHandle* file) {
  return isFile(file) ? static_cast<int32_t>(file->header.updateVersionId) : 0;
}

int32_t zbgetuserversID(FileHandle* file) {
  return isFile(file) ? static_cast<int32_t>(file->header.userVersion) : 0;
}

int16_t zbgetIDtype(FileHandle* file) {
  return isFile(file) && file->header.hasNumericIds() ? kIdKindNumeric : 0;
}

zbase_ddz_handletype* zbgethddz(FileHandle* file) {
  return isFile(file) ? file->dictionary->handle() : nullptr;
}

// The id travels as a bit pattern: -1 is passed on as 4294967295, and the cast in
// zbgetupdatevernmb turns that back into -1.
int16_t zbsetupdatevernmb(FileHandle* file, int32_t id) {
  return isFile(file) ? setUpdateVersionId(*file, static_cast<uint32_t>(id)) : kBadFileHandle;
}

int16_t zbupdateuserrecsizes(FileHandle* file) {
  return isFile(file) ? writeUserRecSizes(*file) : kBadFileHandle;
}

// Registers the user types of src with their sizes in the dictionary of dest. If either file is
// Zb4, nothing is done and the result is kOk.
int16_t zbmergeuserdatainfo(FileHandle* dest, FileHandle* src) {
  if (!isFile(dest) || !isFile(src)) return kBadFileHandle;
  if (dest->header.isZb4() || src->header.isZb4()) return kOk;
  bool registered = false;
  int16_t typeId = 0;
  int16_t itemSize = 0;
  for (int i = 0; src->dictionary->getUserTypeAt(i, typeId, itemSize); ++i) {
    // No change of size is allowed, so a type that dest already knows with another size keeps it
    // and the loop goes on. Only lack of memory ends the merge early, before anything is written.
    const int result = dest->dictionary->registerDataType(typeId, itemSize, 0, false);
    if (result == kOutOfMemory) return kOutOfMemory;
    if (result >= 0) registered = dest->userSizesDirty = true;
  }
  return registered ? writeUserRecSizes(*dest) : kOk;
}

// A failed recovery, open or read gives ft_unknown, just as an unrecognised file does, so callers
// can't tell these cases apart.
ZbEngine::filetypeId ZbEngine::getFiletypeId(const WideChar* path) {
  uint8_t start[kStreamMagic.size() + sizeof(int16_t)];
  zbase_diskfiletype disk;
  // A writer that died may have torn the first page; its span is undone before the page is read. A live
  // writer holds the file, and is waited for no longer than a look into the header would wait.
  const bool read = recoverJournalBeside(path, kReadOpenTries) == kOk &&
                    diskOpen(disk, path, Access::kRead, kReadOpenTries) &&
                    diskRead(disk, start, sizeof start);
  return read ? filetypeOf(start) : ft_unknown;
}

ZbEngine::filetypeId ZbEngine::getFiletypeId(const char* path) {
  return withWidePath(path, ft_unknown, [](const WideChar* wide) { return getFiletypeId(wide); });
}

int16_t zbgetfiletypew(const WideChar* path) { return ZbEngine::getFiletypeId(path); }

int16_t zbgetfiletype(const char* path) { return ZbEngine::getFiletypeId(path); }

// The bytes are built in a local vector and copied to a block that the caller owns and returns
// through zbreleasestreambuf. On failure the block is null and length is 0.
uint8_t* zbcreatestreambuf(FileHandle* file, uint32_t* length) {
  std::vector<uint8_t> bytes;
  uint8_t* block = isFile(file) && writeStreamBuffer(*file, bytes) == kOk ? copyToBlock(bytes, 2) : nullptr;
  setOutput(length, block != nullptr ? static_cast<uint32_t>(bytes.size()) : 0);
  return block;
}

int16_t zbwritestreamw(FileHandle* file, const WideChar* path) {
  return isFile(file) ? writeStreamFile(*file, path) : kBadFileHandle;
}

int16_t zbwritestream(FileHandle* file, const char* path) {
  return withWidePath(path, kOutOfMemory, [&](const WideChar* wide) { return zbwritestreamw(file, wide); });
}

FileHandle* zbreadstreambuf(const uint8_t* data, uint32_t length, int16_t* err) {
  return newFile(err, [&](Status& code) { return readStreamBuffer(bytesAt(data, length), code); });
}

FileHandle* zbreadstreamw(const WideChar* path, int16_t* err) {
  return newFile(err, [&](Status& code) { return readStreamFile(path, code); });
}

FileHandle* zbreadstream(const char* path, int16_t* err) {
  return newFile(err, [&](Status& code) { return readStreamFile(widePath(path).c_str(), code); });
}

int16_t zbreadstreamtow(FileHandle* file, const WideChar* path) {
  return isFile(file) ? readStreamInto(*file, path) : kBadFileHandle;
}

int16_t zbreadstreamto(FileHandle* file, const char* path) {
  return withWidePath(path, kOutOfMemory, [&](const WideChar* wide) { return zbreadstreamtow(file, wide); });
}

int16_t zbreleasestreambuf(void* block) { return freeBlock(block); }

// Memory from here and from zb_realloc_mem goes back through zb_free_mem.
void* zb_alloc_mem(int size) { return allocate(static_cast<size_t>(size)); }

void* zb_realloc_mem(void* block, int size) { return reallocate(block, static_cast<size_t>(size)); }

void zb_free_mem(void* block) { release(block); }

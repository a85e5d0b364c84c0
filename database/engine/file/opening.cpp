// Making and freeing file handles.

#include "database/engine/file/database_file.h"
#include "database/engine/file/user_sizes.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

using DictionaryPtr = std::unique_ptr<CZbDdz>;

FileHeader headerFor(const CZbDdz& dictionary) {
  FileHeader header{.version = dictionary.hdr().fileVersion,
                    .userVersion = static_cast<uint32_t>(dictionary.hdr().userVersion),
                    .pageSize = dictionary.hdr().pageSize};
  copyStructure(header, dictionary);
  return header;
}

// Both lengths must be non-negative. A Zb4 header passes on its class id alone, while in a Zb3
// header the class id and object id share one limit, so two lengths that are fine singly can fail
// by their sum.
bool idLengthsFit(const FileHeader& header) {
  if (header.classIdLength < 0 || header.classIdLength > kMaxClassIdLength) return false;
  return header.isZb4() ||
         (header.objectIdLength >= 0 && header.classIdLength + header.objectIdLength <= kMaxZb3IdLength);
}

// A null result comes with the reason in `code`; a dictionary that was allocated but could not be
// read is freed here.
DictionaryPtr readDictionary(const WideChar* path, Status& code) {
  if (!diskExists(path)) {
    code = zb_report_error(kFileNotFound, path);
    return nullptr;
  }
  DictionaryPtr dictionary = guarded(nullptr, [] { return std::make_unique<CZbDdz>(); });
  code = dictionary ? static_cast<Status>(dictionary->readDdzFile(path)) : kOutOfMemory;
  if (code != kOk) dictionary.reset();
  return dictionary;
}

// Opens the file just long enough to take its user types into the dictionary, then closes it
// again. A negative count is a status in disguise and is passed on as such.
Status openExisting(FileHandle& file) {
  if (const Status status = lockFile(file, Access::kRead)) return status;
  const int storedTypes = readUserRecSizes(file);
  closeDisk(file);
  if (storedTypes < 0) return static_cast<Status>(storedTypes);
  // The table's types are registered by now, so a higher count means that the dictionary brought
  // types of its own. With 2 entries stored and 3 types known, the table is behind and is marked
  // for rewriting.
  if (!file.header.isZb4() && file.dictionary->nUserType() > storedTypes) file.userSizesDirty = true;
  return kOk;
}

}  // namespace

// On failure the dictionary stays with the caller, even if `ownsDictionary` is true. An empty path
// gives a file held in memory, under a placeholder name.
FilePtr fileConstruct(CZbDdz& dictionary, const WideChar* path, bool ownsDictionary, Status& code) {
  const WideView name = viewOf(path);
  const FileHeader header = headerFor(dictionary);
  code = name.size() > kMaxPathLength ? kFileNameTooLong : idLengthsFit(header) ? kOk : kIdTooLong;
  if (code != kOk) {
    zb_report_error(code, path);
    return nullptr;
  }
  FilePtr file(guarded(nullptr, [] { return new FileHandle; }));
  if (!file) {
    code = kOutOfMemory;
    return nullptr;
  }
  file->header = header;
  file->dictionary = &dictionary;
  file->ownsDictionary = ownsDictionary;
  file->dictionaryUserVersion = dictionary.hdr().userVersion;
  file->memoryOnly = name.empty();
  copyTerminated(file->name, std::ssize(file->name), name.empty() ? WIDE("VIRTUAL") : name);
  return file;
}

// The disk file is closed first, while the handle and its dictionary still exist, and the result
// of that close is what the caller gets.
Status fileDestruct(FileHandle* file) {
  const Status status = closeDisk(*file);
  if (file->ownsDictionary) delete file->dictionary;
  // Volatile, or the store is dropped as dead; it gives a stale handle a chance to be refused.
  *static_cast<volatile char*>(file->tag) = 0;
  delete file;
  return status;
}

bool openOrCreate(FileHandle& file, bool fileExists, Status& code) {
  code = fileExists ? openExisting(file) : createFile(file);
  return code == kOk;
}

// An existing file can do without a dictionary path, since the dictionary is then made from the
// database itself. A new file needs both `create` and a dictionary path.
FilePtr openDatabaseFile(const WideChar* ddzPath, const WideChar* dbPath, bool create, Status& code) {
  const bool exists = diskExists(dbPath);
  const bool hasDictionary = !viewOf(ddzPath).empty();
  if (!exists && !(create && hasDictionary)) {
    code = zb_report_error(kFileNotFound, dbPath);
    return nullptr;
  }
  DictionaryPtr dictionary =
      hasDictionary ? readDictionary(ddzPath, code) : DictionaryPtr(CZbDdz::createForZb(dbPath, code));
  if (!dictionary) return nullptr;

  FilePtr file = fileConstruct(*dictionary, dbPath, true, code);
  if (!file) return nullptr;
  // The handle now deletes the dictionary in fileDestruct(), so the local pointer must let go or
  // it would be deleted twice. Until this point an early return frees it.
  static_cast<void>(dictionary.release());
  if (!openOrCreate(*file, exists, code)) file.reset();
  return file;
}

}  // namespace tervane::db

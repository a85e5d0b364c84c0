#pragma once

#include <cstring>

#include "database/engine/file/disk_file.h"
#include "database/engine/file/file_header.h"
#include "database/engine/pages/page_store.h"
#include "database/engine/records/filters.h"
#include "database/engine/records/object_id.h"
#include "database/engine/tree/page_cache.h"
#include "tervane/database/handles.h"

namespace tervane::db {

/// Where the flat steppers' record lay when a fetch handed it out: its slot, its place there and the version
/// of the slot's items then. While the fetch's position is still this place and the items have that version,
/// the object there still holds `currentId`, so a step can go on without viewing it again. A slot made anew
/// after its memory was returned may have the address and version of an old one; that happens only when the
/// file is closed, and lockFile() and createFile(), which every fetch after that follows, clear this.
struct CurrentPlace {
  const DataSlot* slot = nullptr;
  int object = 0;
  uint64_t version = 0;
  int keyOffset = 0;  ///< of the object's sorted key in the slot's bytes
  int keyLength = 0;
};

}  // namespace tervane::db

/// An open database. Made by fileConstruct() and freed by fileDestruct().
struct zbase_file_handletype {
  char tag[4] = {'Z', 'B', 'D', 'F'};
  tervane::db::FileHeader header;
  int32_t dictionaryUserVersion = 0;  ///< 0 accepts any file
  WideChar name[tervane::db::kMaxPathLength + 1] = {};
  tervane::db::zbase_diskfiletype disk;
  tervane::db::Status lastError = 0;  ///< the first failure of the latest operation
  bool headerDirty = false;
  bool userSizesDirty = false;
  bool ownsDictionary = false;
  bool memoryOnly = false;
  CZbDdz* dictionary = nullptr;  ///< never null

  tervane::db::Position position;          ///< of the record fetched last
  tervane::db::zbase_objidtype currentId;  ///< where the flat steppers go on from
  tervane::db::CurrentPlace currentPlace;  ///< of currentId; whatever sets currentId otherwise clears it
  int32_t attributeCursor = 0;
  tervane::db::FilterList filters;

  std::vector<uint8_t> ioBuffer;  ///< work space of one page
  tervane::db::zbase_vbuftype vbuf;
  tervane::db::PageCache cache;
};

namespace tervane::db {

using FileHandle = zbase_file_handletype;

/// Whether a caller's pointer is a file handle.
inline bool isFile(const FileHandle* file) {
  return file != nullptr && std::memcmp(file, "ZBDF", sizeof FileHandle::tag) == 0;
}

}  // namespace tervane::db

#pragma once

// The header on page 0. It is held in the Zb4 layout, which is also how a Zb4 file stores it.

#include <cstdint>

#include "database/engine/file/disk_file.h"
#include "tervane/database/dictionary.h"
#include "tervane/database/failure_codes.h"

namespace tervane::db {

/// Ends a chain of pages; an empty free list.
inline constexpr int32_t kNoPage = -1;
inline constexpr int kNumericIdLength = 4;
/// A Zb3 class id and object id together are no longer than this.
inline constexpr int kMaxZb3IdLength = 50;
/// Zb3 only: the header, and behind it the count of the user-size table.
inline constexpr int kZb3HeaderSize = 54;
inline constexpr int kZb3UserSizesStart = kZb3HeaderSize + 2;

#pragma pack(push, 1)
struct FileHeader {
  int16_t version = 0;
  char magic[2] = {'Z', 'B'};
  uint32_t updateVersionId = 0;  ///< the host's; not interpreted
  uint32_t userVersion = 0;
  int16_t pageSize = 0;
  int16_t keyKind = 0;
  int16_t idKind = 0;  ///< kIdKindNumeric, or 0 for text ids
  int16_t classIdLength = 0;
  int16_t objectIdLength = 0;  ///< 0 for the text ids of Zb4, which vary in length
  uint32_t updateCounter = 0;
  int32_t pageCount = 0;
  int32_t firstFreePage = kNoPage;
  uint32_t recordCount = 0;  ///< without the end record

  bool isZb4() const { return version >= kVersionZb4; }
  bool hasNumericIds() const { return idKind == kIdKindNumeric; }
  bool sortsByClass() const { return keyKind == kKeyClassAndObject; }
};
#pragma pack(pop)

static_assert(sizeof(FileHeader) == 38);

/// The id length as Zb3 files and streams state it: -4 for numeric ids, else the bytes of an index key.
int16_t keyIdLength(const FileHeader& header);

/// Takes the form of keys and ids from the dictionary.
void copyStructure(FileHeader& header, const CZbDdz& dictionary);

/// Whether a database can be built on the header's key kind, id lengths and page size.
bool isUsableStructure(const FileHeader& header);

/// Reads either layout: 0, -1, or -3 for another kind of file; nothing is reported. `storedKeyIdLength`
/// receives what a Zb3 header states, as old ones have no other id lengths.
Status readHeader(zbase_diskfiletype& disk, FileHeader& header, int16_t* storedKeyIdLength = nullptr);
bool writeHeader(zbase_diskfiletype& disk, const FileHeader& header);
/// Counts the update and rewrites only the counters.
bool updateHeader(zbase_diskfiletype& disk, FileHeader& header);
bool writeUpdateVersionId(zbase_diskfiletype& disk, const FileHeader& header, uint32_t id);

}  // namespace tervane::db

#include "database/engine/file/file_header.h"

#include <cstddef>

namespace tervane::db {
namespace {

#pragma pack(push, 1)
struct Zb3Header {
  int16_t version = kVersionZb3;
  uint16_t unused1 = 0;
  uint32_t userVersion = 0;
  uint16_t unused2 = 0;
  int16_t pageSize = 0;
  int16_t keyOffset = 0;  ///< where an object's key starts: behind its length, or behind its class id too
  int16_t keyIdLength = 0;
  int16_t pageCount = 0;
  uint16_t rootPage = 1;
  int16_t firstFreePage = 0;
  uint32_t recordCount = 0;
  uint32_t updateVersionId = 0;
  uint8_t unused3[20] = {};
  int16_t classIdLength = 0;
  int16_t objectIdLength = 0;
};
#pragma pack(pop)

static_assert(sizeof(Zb3Header) == kZb3HeaderSize);

constexpr int16_t kZb3ObjectLengthSize = 2;

Zb3Header toZb3(const FileHeader& header) {
  return {
      .userVersion = header.userVersion,
      .pageSize = header.pageSize,
      .keyOffset =
          static_cast<int16_t>(kZb3ObjectLengthSize + (header.sortsByClass() ? 0 : header.classIdLength)),
      .keyIdLength = keyIdLength(header),
      .pageCount = static_cast<int16_t>(header.pageCount),
      .firstFreePage = static_cast<int16_t>(header.firstFreePage),
      .recordCount = header.recordCount,
      .updateVersionId = header.updateVersionId,
      .classIdLength = header.classIdLength,
      .objectIdLength = header.objectIdLength,
  };
}

FileHeader fromZb3(const Zb3Header& stored) {
  return {
      .version = kVersionZb3,
      .updateVersionId = stored.updateVersionId,
      .userVersion = stored.userVersion,
      .pageSize = stored.pageSize,
      .keyKind = stored.keyOffset == kZb3ObjectLengthSize ? kKeyClassAndObject : kKeyObjectOnly,
      .idKind = stored.keyIdLength < 0 ? kIdKindNumeric : int16_t{0},
      .classIdLength = stored.classIdLength,
      .objectIdLength = stored.objectIdLength,
      .pageCount = stored.pageCount,
      .firstFreePage = stored.firstFreePage,
      .recordCount = stored.recordCount,
  };
}

/// Writes the bytes `from` up to `to` of a header to their place in the file.
bool writeRange(zbase_diskfiletype& disk, const void* header, size_t from, size_t to) {
  return diskWriteAt(disk, static_cast<const uint8_t*>(header) + from, to - from, static_cast<int64_t>(from));
}

}  // namespace

int16_t keyIdLength(const FileHeader& header) {
  if (header.hasNumericIds()) return kIdKindNumeric;
  return static_cast<int16_t>(header.objectIdLength + (header.sortsByClass() ? header.classIdLength : 0));
}

void copyStructure(FileHeader& header, const CZbDdz& dictionary) {
  const ddz_headerdatatype& structure = dictionary.hdr();
  const bool numeric = structure.idKind == kIdKindNumeric;
  header.keyKind = structure.keyKind;
  header.classIdLength = structure.classIdLength;
  header.idKind = numeric ? kIdKindNumeric : 0;
  header.objectIdLength = numeric ? kNumericIdLength : header.isZb4() ? 0 : structure.objectIdLength;
}

bool isUsableStructure(const FileHeader& header) {
  if (header.version != kVersionZb3 && header.version != kVersionZb4) return false;
  if (header.keyKind != kKeyClassAndObject && header.keyKind != kKeyObjectOnly) return false;
  if (header.classIdLength < 1 || header.classIdLength > kMaxClassIdLength) return false;
  // A page that holds a Zb4 header also holds two index entries with the highest key.
  if (header.isZb4()) return header.pageSize >= static_cast<int>(sizeof(FileHeader));

  const int idLength = header.classIdLength + header.objectIdLength;
  const int twoEntries = 3 + 2 * (idLength + kZb3ObjectLengthSize);
  return header.objectIdLength >= 1 && idLength <= kMaxZb3IdLength && header.pageSize >= kZb3UserSizesStart &&
         header.pageSize >= twoEntries;
}

Status readHeader(zbase_diskfiletype& disk, FileHeader& header, int16_t* storedKeyIdLength) {
  int16_t version = 0;
  if (!diskReadAt(disk, &version, sizeof version, 0)) return kIoError;
  if (version == kVersionZb4) return diskReadAt(disk, &header, sizeof header, 0) ? kOk : kIoError;
  if (version != kVersionZb3) return kNotZbaseFile;

  Zb3Header stored;
  if (!diskReadAt(disk, &stored, sizeof stored, 0)) return kIoError;
  header = fromZb3(stored);
  if (storedKeyIdLength != nullptr) *storedKeyIdLength = stored.keyIdLength;
  return kOk;
}

bool writeHeader(zbase_diskfiletype& disk, const FileHeader& header) {
  if (header.isZb4()) return writeRange(disk, &header, 0, sizeof header);
  const Zb3Header stored = toZb3(header);
  return writeRange(disk, &stored, 0, sizeof stored);
}

bool updateHeader(zbase_diskfiletype& disk, FileHeader& header) {
  ++header.updateCounter;
  if (header.isZb4()) return writeRange(disk, &header, offsetof(FileHeader, updateCounter), sizeof header);
  const Zb3Header stored = toZb3(header);
  return writeRange(disk, &stored, offsetof(Zb3Header, pageCount), offsetof(Zb3Header, updateVersionId));
}

bool writeUpdateVersionId(zbase_diskfiletype& disk, const FileHeader& header, uint32_t id) {
  const int64_t offset =
      header.isZb4() ? offsetof(FileHeader, updateVersionId) : offsetof(Zb3Header, updateVersionId);
  return diskWriteAt(disk, &id, sizeof id, offset);
}

}  // namespace tervane::db

#pragma once

// A stream is this header and then blocks, each a head and as many bytes as that states.
//
//   version 304  character sets, records, end
//   version 300  user types, records, end of records, character sets, end
//
// A record block holds the stored id and the attribute data, in version 300 after an i16 copy of its
// length. An attachment block follows its record.

#include <cstdint>
#include <string_view>

namespace tervane::db {

inline constexpr std::string_view kStreamMagic = "ZBASEOSTREAM";
inline constexpr int16_t kStreamVersionZb3 = 300;
inline constexpr int16_t kStreamVersionZb4 = 304;
/// From this revision of version 300 on, blocks follow the end of the records.
inline constexpr int16_t kRevisionWithTrailer = 105;

enum BlockKind : int16_t {
  kUserTypesBlock = 11,
  kRecordBlock = 12,
  kAttachmentBlock = 13,
  kCharsetsBlock = 14,
  kEndBlock = 9998,
  kEndOfRecordsBlock = 9999,
};

#pragma pack(push, 1)
struct StreamHeader {
  char magic[kStreamMagic.size()];
  int16_t version;
  uint32_t updateVersionId;
  int16_t pageSize;
  int16_t idKind;  ///< in version 300 the key-id length
  int16_t keyKind;
  int16_t classIdLength;
  int16_t objectIdLength;
  int16_t revision;
  int16_t unused;
};

struct BlockHead {
  int16_t kind;
  int32_t length;
};

struct UserTypeEntry {
  int16_t typeId;
  int16_t itemSize;
};

struct CharsetEntry {
  int16_t attId;
  uint8_t charset;
};
#pragma pack(pop)

static_assert(sizeof(StreamHeader) == 32 && sizeof(BlockHead) == 6 && sizeof(CharsetEntry) == 3);

}  // namespace tervane::db

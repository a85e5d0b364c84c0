#pragma once

// The rollback journal beside a database file: the database's path with ".journal" appended. It exists only
// while a writer holds the database for update, and holds the original bytes of every block that the
// writer overwrote. All numbers are little-endian; checksums are CRC-32.
//
//   header, 32 bytes
//     0   8  magic "TVJOURN1"
//     8   4  block size (the database's page size)
//     12  4  salt: a random number per journal
//     16  8  original length of the database file, in bytes
//     24  4  0
//     28  4  CRC-32 of bytes 0..27
//   record, 16 bytes and the block
//     0   8  offset in the database file (a multiple of the block size, below the original length)
//     8   4  length (1 .. block size; the block's bytes below the original length)
//     12  4  CRC-32 of the salt (4 bytes), the offset, the length, then the bytes
//     16  n  the block's original bytes
//
// A record cut short, or one whose checksum fails, and everything after it, are ignored: their blocks were
// not yet overwritten. A journal whose header is short or fails its checksum undoes nothing.

#include <cstdint>

namespace tervane::db::journal {

inline constexpr char kMagic[8] = {'T', 'V', 'J', 'O', 'U', 'R', 'N', '1'};
inline constexpr char kSuffix[] = ".journal";

#pragma pack(push, 1)
struct Header {
  char magic[8];
  uint32_t blockSize;
  uint32_t salt;
  uint64_t originalLength;
  uint32_t reserved;
  uint32_t checksum;  ///< of the bytes before it
};

struct RecordHead {
  uint64_t offset;
  uint32_t length;
  uint32_t checksum;  ///< of the salt, the offset, the length and the bytes
};
#pragma pack(pop)

static_assert(sizeof(Header) == 32);
static_assert(sizeof(RecordHead) == 16);

}  // namespace tervane::db::journal

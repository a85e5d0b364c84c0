/*
 * Carries the sizes of user types between the dictionary and a table in the file: a 16-bit count,
 * then one entry per type. Both directions use the handle's I/O buffer as work space, so whatever
 * it held is lost. Reading and storing expect the file to be open already, while
 * writeUserRecSizes() opens it if need be.
 */
#include "database/engine/file/user_sizes.h"

#include <algorithm>

#include "database/engine/file/operation.h"
#include "database/failure.h"

namespace tervane::db {
namespace {

// Copied to and from the file as it stands, so the order and width of the fields are part of the
// file format.
struct UserSize {
  int16_t typeId;
  int16_t itemSize;
};

bool hasTable(const FileHandle& file) { return !file.header.isZb4() && !file.memoryOnly; }

int tableCapacity(const FileHeader& header) {
  return (header.pageSize - kZb3UserSizesStart) / static_cast<int>(sizeof(UserSize));
}

}  // namespace

int readUserRecSizes(FileHandle& file) {
  if (!hasTable(file)) return 0;
  uint8_t* table = file.ioBuffer.data();
  int16_t count = 0;
  // The count is checked before it sizes the second read, so a damaged one cannot ask for more
  // entries than the page has room for.
  const bool read = diskReadAt(file.disk, &count, sizeof count, kZb3HeaderSize) && count >= 0 &&
                    count <= tableCapacity(file.header) &&
                    diskRead(file.disk, table, count * sizeof(UserSize));
  if (!read) return recordError(file, zb_report_error(kIoError, file.name));

  for (int i = 0; i < count; ++i) {
    const auto entry = loadUnaligned<UserSize>(table + i * sizeof(UserSize));
    if (file.dictionary->registerDataType(entry.typeId, entry.itemSize, 0, false) == kOutOfMemory)
      return recordError(file, kOutOfMemory);
  }
  return count;
}

Status storeUserRecSizes(FileHandle& file) {
  if (hasTable(file)) {
    const int count = std::min<int>(file.dictionary->nUserType(), tableCapacity(file.header));
    uint8_t* end = file.ioBuffer.data();
    storeUnaligned<int16_t>(end, static_cast<int16_t>(count));
    end += sizeof(int16_t);
    for (int i = 0; i < count; ++i, end += sizeof(UserSize)) {
      UserSize entry{};
      file.dictionary->getUserTypeAt(i, entry.typeId, entry.itemSize);
      storeUnaligned<UserSize>(end, entry);
    }
    // Count and entries go out in one write: 3 types make 2 + 3 * 4 = 14 bytes. If it fails, the
    // dirty flag stays set.
    if (!diskWriteAt(file.disk, file.ioBuffer.data(), end - file.ioBuffer.data(), kZb3HeaderSize))
      return zb_report_error(kIoError, file.name);
  }
  file.userSizesDirty = false;
  return kOk;
}

Status writeUserRecSizes(FileHandle& file) {
  // Without a table there is nothing to write, so the flag is cleared without opening the file.
  if (!hasTable(file)) return storeUserRecSizes(file);
  Operation operation(file, Access::kUpdate);
  if (operation.status() != kOk) return operation.status();
  return operation.endOperation(storeUserRecSizes(file));
}

}  // namespace tervane::db

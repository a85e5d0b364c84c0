#include "database/engine/tree/key.h"

#include <algorithm>

namespace tervane::db {

bool isEndDummyObject(const FileHeader& header, ByteView key) {
  const size_t lengthByte = header.isZb4() && !header.hasNumericIds() ? 1 : 0;
  return std::all_of(key.begin() + lengthByte, key.end(), [](uint8_t byte) { return byte == kEndDummyByte; });
}

void Key::setFrom(const FileHeader& header, const zbase_objidtype& id) {
  length_ = idLength(id, header);
  if (idFits(id, header)) {
    idWrite(id, header, bytes_);
  } else {
    std::memset(bytes_, 0, length_);
    std::memcpy(bytes_, id.classId, header.classIdLength);
  }
}

Key Key::highest(const FileHeader& header) {
  zbase_objidtype id;
  idSetHighest(id, header);
  return {header, id};
}

}  // namespace tervane::db

#include "database/engine/records/object_id.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tervane::test {
namespace {

using db::FileHeader;
using db::zbase_objidtype;

struct FileKind {
  const char* name;
  int16_t version, idKind, objectIdLength;
};

constexpr FileKind kFileKinds[] = {
    {"Zb4 numeric", db::kVersionZb4, db::kIdKindNumeric, db::kNumericIdLength},
    {"Zb4 text", db::kVersionZb4, 0, 0},
    {"Zb3 numeric", db::kVersionZb3, db::kIdKindNumeric, db::kNumericIdLength},
    {"Zb3 text", db::kVersionZb3, 6, 6},
};

std::string described(const zbase_objidtype& id) {
  return std::string(reinterpret_cast<const char*>(id.classId), sizeof id.classId) + "|" +
         std::to_string(id.textLength) + "|" + std::to_string(id.number) + "|" + id.text;
}

// The reader that most fetches and steps take must give what the full reader gives, for every kind of file
// and class length, for sound ids, ids cut short at every byte, Zb4 length bytes that lie, and stray bytes.
TEST(ObjectId, IsReadAsTheFullReaderReadsIt) {
  std::mt19937 random(7);
  for (const FileKind& kind : kFileKinds) {
    for (int16_t classLength = 0; classLength <= db::kMaxClassIdLength; ++classLength) {
      FileHeader header;
      header.version = kind.version;
      header.idKind = kind.idKind;
      header.objectIdLength = kind.objectIdLength;
      header.classIdLength = classLength;
      for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes(random() % 16);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        if (bytes.size() > size_t(classLength) && round % 2 == 0) bytes[classLength] %= 12;
        const std::string context = std::string(kind.name) + " class " + std::to_string(classLength) +
                                    " round " + std::to_string(round);
        for (size_t size = 0; size <= bytes.size(); ++size) {
          const ByteView stored(bytes.data(), size);
          zbase_objidtype fast, full;
          const int fastLength = db::idRead(fast, header, stored);
          const int fullLength = db::idReadAny(full, header, stored);
          ASSERT_EQ(fastLength, fullLength) << context << " size " << size;
          if (fullLength < 0) continue;
          ASSERT_EQ(described(fast), described(full)) << context << " size " << size;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tervane::test

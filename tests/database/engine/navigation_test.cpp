// Finding the last records: keys near the top of the key space are records like any other.

#include <gtest/gtest.h>

#include <vector>

#include "tervane/database/failure_codes.h"
#include "tests/support/database/flat_database.h"

namespace tervane::test {
namespace {

using namespace db;

// Small databases are filled with keys at or near the top of the key space, and the last record,
// overall and of a class, is then asked for. Each answer is turned into a "class/id" string, or
// "none", and compared with the key expected. A search that started from a high key taken for the
// highest would miss the records above it.
struct Key {
  std::string classId, raw;
};

std::string keyOf(zbase_file_handletype* file, const Rec& rec, size_t rawLength) {
  if (!rec) return "none";
  char classId[5] = "";
  char raw[251] = "";
  zbgetID(file, rec.get(), reinterpret_cast<uint8_t*>(classId), raw);
  // The caller gives the length, since numeric ids may contain zero bytes.
  return std::string(classId) + "/" + std::string(raw, rawLength);
}

std::string keyOf(const Key& key) { return key.classId + "/" + key.raw; }

TEST(FlatNavigation, TheLastRecordsMayLieAboveTheNearHighestKey) {
  constexpr Structure kZb4NumbersByClass{};
  constexpr Structure kZb4Numbers{kVersionZb4, 128, kIdKindNumeric, kKeyObjectOnly};
  constexpr Structure kZb4TextsByClass{kVersionZb4, 128, kIdKindText};
  constexpr Structure kZb3Texts{kVersionZb3, 128, kIdKindText, kKeyObjectOnly};
  constexpr Structure kZb3TextsByClass{kVersionZb3, 128, kIdKindText};
  // Joined to "A" at run time, because "\xFFA" in a literal would be read as one escape.
  const std::string top4 = "\xFF\xFF\xFF\xFF";
  // Where keys hold the object only, classes mix: in the Zb3 texts the last A0 lies before a B7,
  // so the search must pass over a record of another class.
  const struct {
    Structure structure;
    std::vector<Key> keys;  // ascending
    Key lastOfClassA0;
  } cases[] = {
      {kZb4Numbers,
       {{"A0", bytesOf(5u)}, {"B7", bytesOf(0xFFFFFFF5u)}, {"A0", bytesOf(0xFFFFFFFEu)}},
       {"A0", bytesOf(0xFFFFFFFEu)}},
      {kZb4NumbersByClass,
       {{"A0", bytesOf(3u)}, {"A0", bytesOf(0xFFFFFFFFu)}, {"B7", bytesOf(1u)}, {"\xFE\xFF", bytesOf(2u)}},
       {"A0", bytesOf(0xFFFFFFFFu)}},
      {kZb4TextsByClass, {{"A0", "b"}, {"A0", top4 + "A"}, {"B7", "a"}}, {"A0", top4 + "A"}},
      {kZb3Texts,
       {{"A0", "a       "},
        {"B7",
         "\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
         "1"}},
       {"A0", "a       "}},
      {kZb3TextsByClass,
       {{"A0", "a       "},
        {"A0",
         "\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
         "1"},
        {"B7", "a       "}},
       {"A0",
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
        "1"}},
  };
  for (const auto& [structure, keys, lastOfClassA0] : cases) {
    FlatDatabase db(structure);
    for (const Key& key : keys)
      EXPECT_EQ(zbsaverec(db, textRecord(db, key.classId.c_str(), key.raw.data(), "x").get()), kOk);

    // The keys must be listed in ascending order, because the last one listed is taken as the
    // expected answer.
    const size_t rawLength = keys.back().raw.size();
    EXPECT_EQ(keyOf(db, Rec(zblastrec(db)), rawLength), keyOf(keys.back()));
    EXPECT_EQ(keyOf(db, Rec(zblastmember(db, asBytes(keys.back().classId.c_str()))), rawLength),
              keyOf(keys.back()));
    EXPECT_EQ(keyOf(db, Rec(zblastmember(db, asBytes("A0"))), lastOfClassA0.raw.size()),
              keyOf(lastOfClassA0));
    // No record has class C1, and a neighbour of another class must not be returned in its place.
    EXPECT_EQ(keyOf(db, Rec(zblastmember(db, asBytes("C1"))), 0), "none");
  }
}

}  // namespace
}  // namespace tervane::test

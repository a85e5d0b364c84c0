// Seeded fetches by id from a file too large for the cache, so that its slots are written out, given up and
// taken by other pages between the fetches, while records are saved and deleted: the records and codes that
// they give, held to digests recorded from an earlier version.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using namespace db;

class TrimmedRun {
 public:
  explicit TrimmedRun(const std::string& path) : db_({.pageSize = 4096}, path) {}

  /// Everything that the fetches and changes gave, in one text.
  std::string run() {
    // Two records to a page: more pages than the cache keeps slots for.
    zbbeginquickupdate(db_);
    for (int i = 0; i < 9000; ++i) save();
    log_ += "saved " + std::to_string(zbendquick(db_)) + "\n";

    zbbeginquickread(db_);
    for (int i = 0; i < 12000; ++i) find();
    log_ += "read " + std::to_string(zbendquick(db_)) + "\n";

    zbbeginquickupdate(db_);
    for (int i = 0; i < 12000; ++i) {
      switch (below(8)) {
        case 0: save(); break;
        case 1: log_ += "delete " + std::to_string(deleteNumber(db_, randomId())) + "\n"; break;
        default: find(); break;
      }
    }
    log_ += "changed " + std::to_string(zbendquick(db_)) + "\n";

    // Operation by operation, each with a cache of its own.
    for (int i = 0; i < 200; ++i) find();
    return log_;
  }

 private:
  uint32_t below(uint32_t limit) { return random_() % limit; }
  uint32_t randomId() { return below(20000) * 2654435761u; }

  // The random choices are made one by one, so that every compiler makes them in the same order.
  void save() {
    const uint32_t id = randomId();
    const uint32_t length = 1100 + below(800);
    const std::string text(length, static_cast<char>('a' + below(26)));
    log_ += "save " + std::to_string(saveText(db_, id, text)) + "\n";
  }

  void find() {
    const uint32_t wanted = randomId();
    const auto mode = static_cast<int16_t>(below(5));
    const Rec got(zbfindrec(db_, asBytes("A0"), &wanted, mode));
    uint32_t id = 0;
    zbgetobjIDdw(db_, got.get(), &id);
    const std::string text = got ? textOf(db_, got) : "";
    log_ += got ? std::to_string(id) + "=" + std::to_string(text.size()) + text.substr(0, 1) : "none";
    log_ += "/" + std::to_string(zbgetlasterror(db_)) + "\n";
  }

  FlatDatabase db_;
  std::mt19937 random_{5};
  std::string log_;
};

/// Fetches by number in files of numbers of every kind and class length, with classes spelt as callers spell
/// them: cut, padded, ended early, with bytes above 0x7F, missing. Everything that each fetch gave, in one
/// text.
std::string numberFetchesOfEveryClassSpelling() {
  const char* const spellings[] = {"A0", "A0 ",  "A",    "A ",       "A\x01",           "A0X", " A0", "",
                                   "B",  "A0B1", "A0B ", "\xC1\xFE", "\xFF\xFF\xFF\xFF"};
  const uint32_t ids[] = {1, 7, 0xFFFFFFFF, 0, 12};
  std::string log;
  const auto note = [&](zbase_file_handletype* file, const Rec& got) {
    uint8_t classId[5] = {};
    uint32_t id = 0;
    zbgetclassID(file, got.get(), classId);
    zbgetobjIDdw(file, got.get(), &id);
    const std::string text = got ? textOf(file, got) : "";
    log += got ? bytesOf(classId) + std::to_string(id) + "=" + text : "none";
    log += "/" + std::to_string(zbgetlasterror(file));
    // The same record, found the other way, has the same id in every byte that its readers compare.
    if (got) {
      const Rec again(zbfindrec(file, classId, &id, 1));
      log += zbequalrecs(got.get(), again.get()) ? " same" : " differs";
    }
    log += "\n";
  };
  for (const int16_t version : {kVersionZb4, kVersionZb3})
    for (const int16_t keyKind : {kKeyClassAndObject, kKeyObjectOnly})
      for (const int16_t classLength : {1, 2, 4}) {
        CZbDdz dictionary("Test", 512, kIdKindNumeric, keyKind, classLength, 4, version, 0);
        int16_t status = 0;
        const DbFile file(ddz_initfile(dictionary.handle(), "", &status));
        zbcreatefile(file.get());
        log += "file " + std::to_string(version) + " " + std::to_string(keyKind) + " " +
               std::to_string(classLength) + "\n";
        for (const char* classId : {"A0B1", "A0", "B", "\xC1\xFE", "A\x01"})
          for (const uint32_t id : {1u, 7u, 0xFFFFFFFFu}) {
            const std::string text = std::string(classId) + std::to_string(id);
            const Rec rec = textRecord(file.get(), classId, &id, text);
            log += "save " + std::to_string(zbsaverec(file.get(), rec.get())) + "\n";
          }
        for (const char* classId : spellings)
          for (const uint32_t id : ids)
            note(file.get(), Rec(zbfindrec(file.get(), asBytes(classId), &id, 0)));
        const uint32_t id = 7;
        note(file.get(), Rec(zbfindrec(file.get(), nullptr, &id, 0)));
        note(file.get(), Rec(zbfindrec(file.get(), asBytes("A0"), nullptr, 0)));
      }
  return log;
}

TEST(Fetching, ByNumberGiveTheRecordedRecordsForEveryClassSpellingAndKindOfFile) {
  const std::string log = numberFetchesOfEveryClassSpelling();
  EXPECT_EQ(digestOf(log), 0x80FF842A1FCF9AE1u) << log.substr(0, 400);
}

TEST(Fetching, FindsTheRecordedRecordsWhileTheCacheGivesUpAndReusesItsSlots) {
  const TempFolder folder;
  const std::string log = TrimmedRun(folder.file("trimmed.db").narrow).run();
  EXPECT_EQ(digestOf(log), 0x364EC3D8D9CEB7A4u) << log.substr(0, 400);
}

}  // namespace
}  // namespace tervane::test

// Seeded fetches by id from a file too large for the cache, so that its slots are written out, given up and
// taken by other pages between the fetches, while records are saved and deleted: the records and codes that
// they give, held to digests recorded from an earlier version.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

/// Pages of records that are all as long as each other, behind ids that rise by a step of their own in each
/// class: fetches find them by where they must lie, until a change makes a page uneven or makes it even anew.
class EvenRun {
 public:
  explicit EvenRun(const std::string& path, Storage storage)
      : db_({.pageSize = 4096}, path), storage_(storage) {}

  std::string run() {
    begin(true);
    std::vector<uint32_t> ids;
    for (uint32_t i = 1; i <= 3000; ++i) ids.push_back(i);
    std::shuffle(ids.begin(), ids.end(), random_);
    for (const uint32_t id : ids) log_ += "save " + std::to_string(save("A0", id, 60, 'a' + id % 26)) + "\n";
    for (uint32_t i = 1; i <= 600; ++i) log_ += "save " + std::to_string(save("B0", i * 10, 24, 'k')) + "\n";
    end("saved");

    begin(false);
    for (int i = 0; i < 6000; ++i) find();
    end("read");

    // Records of the same length and of another, gaps, new ids past the last and records put back.
    begin(true);
    for (int i = 0; i < 6000; ++i) {
      const uint32_t id = 1 + below(3200);
      switch (below(10)) {
        case 0: log_ += "same " + std::to_string(save("A0", id, 60, 'A' + below(26))) + "\n"; break;
        case 1: log_ += "longer " + std::to_string(save("A0", id, 60 + below(3), 'x')) + "\n"; break;
        case 2: log_ += "delete " + std::to_string(deleteNumber(db_, id)) + "\n"; break;
        case 3:
          log_ += "step " + std::to_string(save("B0", below(700) * 10 + below(2) * 5, 24, 'm')) + "\n";
          break;
        default: find(); break;
      }
    }
    end("changed");

    begin(false);
    for (int i = 0; i < 3000; ++i) find();
    end("read again");
    return log_;
  }

 private:
  uint32_t below(uint32_t limit) { return random_() % limit; }

  void begin(bool update) {
    if (storage_ == Storage::kSpan) update ? zbbeginquickupdate(db_) : zbbeginquickread(db_);
  }
  void end(const char* what) {
    if (storage_ == Storage::kSpan) log_ += std::string(what) + " " + std::to_string(zbendquick(db_)) + "\n";
  }

  int16_t save(const char* classId, uint32_t id, uint32_t length, int letter) {
    const Rec rec = textRecord(db_, classId, &id, std::string(length, static_cast<char>(letter)));
    return zbsaverec(db_, rec.get());
  }

  void find() {
    const bool stepped = below(4) == 0;
    const uint32_t wanted = stepped ? below(720) * 5 : below(3210);
    const auto mode = static_cast<int16_t>(below(3) == 0 ? below(5) : 0);
    const Rec got(zbfindrec(db_, asBytes(stepped ? "B0" : "A0"), &wanted, mode));
    uint8_t classId[3] = {};
    char raw[sizeof(uint32_t)] = {};
    zbgetID(db_, got.get(), classId, raw);
    uint32_t id = 0;
    std::memcpy(&id, raw, sizeof id);
    const std::string text = got ? textOf(db_, got) : "";
    log_ += got ? std::string(reinterpret_cast<char*>(classId), 2) + std::to_string(id) + "=" +
                      std::to_string(text.size()) + text.substr(0, 1)
                : "none";
    log_ += "/" + std::to_string(zbgetlasterror(db_)) + "\n";
  }

  FlatDatabase db_;
  Storage storage_;
  std::mt19937 random_{7};
  std::string log_;
};

TEST(Fetching, FindsTheRecordedRecordsOfEvenPagesThroughTheirChanges) {
  const TempFolder folder;
  for (const auto& [storage, digest] :
       {std::pair{Storage::kSpan, 0xC3B4C8F81815450Au}, std::pair{Storage::kDisk, 0xC3E4B80C82484539u},
        std::pair{Storage::kMemory, 0xC3E4B80C82484539u}}) {
    const char* name = storage == Storage::kSpan ? "span.db" : "disk.db";
    const std::string log =
        EvenRun(storage == Storage::kMemory ? "" : folder.file(name).narrow, storage).run();
    EXPECT_EQ(digestOf(log), digest) << log.substr(0, 400);
  }
}

// A fetch that found a page even goes straight to where a key's object lies from then on. A record taken out
// of such a page, or put into a gap, moves the objects behind it; the fetches after must see that.
TEST(Fetching, FindTheObjectsThatAChangeOfAnEvenPageMoved) {
  const TempFolder folder;
  // Texts of one length that tell their ids apart.
  const auto textFor = [](uint32_t id) {
    std::string text = std::to_string(id);
    return text.insert(0, 24 - text.size(), '0');
  };
  for (const bool deletes : {true, false}) {
    FlatDatabase db({.pageSize = 4096}, folder.file(deletes ? "deleted.db" : "inserted.db").narrow);
    const auto save = [&](uint32_t id) {
      const Rec rec = textRecord(db, "A0", &id, textFor(id));
      return zbsaverec(db, rec.get());
    };
    const auto textFound = [&](uint32_t id) {
      const Rec got = findNumber(db, id);
      return got ? textOf(db, got) : "none";
    };
    zbbeginquickupdate(db);
    for (uint32_t id = 10; id <= 6000; id += 10) ASSERT_EQ(save(id), 0);
    ASSERT_EQ(zbendquick(db), 0);

    zbbeginquickupdate(db);
    for (uint32_t id = 100; id <= 5900; id += 370) {
      ASSERT_EQ(textFound(id), textFor(id));
      // The change: id + 10 taken out, or id + 5 put in.
      ASSERT_EQ(deletes ? deleteNumber(db, id + 10) : save(id + 5), 0);
      for (const uint32_t wanted : {id - 10, id, id + 5, id + 10, id + 20, id + 30, id + 60}) {
        const bool stored =
            deletes ? wanted % 10 == 0 && wanted != id + 10 : wanted % 10 == 0 || wanted == id + 5;
        EXPECT_EQ(textFound(wanted), stored ? textFor(wanted) : "none")
            << deletes << " " << id << " " << wanted;
      }
    }
    EXPECT_EQ(zbendquick(db), 0);
  }
}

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

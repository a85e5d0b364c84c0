// Seeded walks in every direction, with changes and filters between their steps, and walks over damaged
// pages and fetches by id from them: the records, texts and codes that they give, held to digests recorded
// from an earlier version.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tervane/database/failure_codes.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using namespace db;

class SteppingRun {
 public:
  SteppingRun(Structure structure, Storage storage, const std::string& path)
      : structure_(structure), storage_(storage), db_(structure, storage == Storage::kMemory ? "" : path) {
    if (storage_ == Storage::kSpan) zbbeginquickupdate(db_);
    for (int i = 0; i < 300; ++i) save();
  }

  ~SteppingRun() {
    if (storage_ == Storage::kSpan) zbendquick(db_);
  }

  /// Everything that the steps gave, in one text.
  std::string run(int operations) {
    for (int i = 0; i < operations; ++i) {
      switch (below(20)) {
        case 0: take(zbfirstrec(db_)); break;
        case 1: take(zblastrec(db_)); break;
        case 2: take(zbfirstmember(db_, randomClass())); break;
        case 3: take(zblastmember(db_, randomClass())); break;
        case 4: take(zbnextrec(db_, held_.get())); break;
        case 5: take(zbprevrec(db_, held_.get())); break;
        case 6: take(zbnextmember(db_, held_.get())); break;
        case 7: take(zbprevmember(db_, held_.get())); break;
        case 8: save(); break;
        case 9: remove(); break;
        case 10: changeHeld(); break;
        case 11: filter(); break;
        case 12: find(); break;
        default: take(below(4) == 0 ? zbprevrec(db_, nullptr) : zbnextrec(db_, nullptr)); break;
      }
    }
    return log_;
  }

 private:
  uint32_t below(uint32_t limit) { return random_() % limit; }
  bool isZb4() const { return structure_.version == kVersionZb4; }

  const uint8_t* randomClass() {
    static const char* const classes[] = {"A0", "B7", "\xC4z"};
    return asBytes(classes[below(3)]);
  }

  std::string randomId() {
    const uint32_t index = below(500);
    if (structure_.idKind == kIdKindNumeric) return bytesOf(index * 2654435761u % 0xFFFFFF00);
    std::string raw = (index % 2 ? "\xE4" : "") + std::to_string(index / 2) + std::string(index % 3, 'x');
    if (!isZb4()) raw.resize(kFixedIdLength, ' ');
    return raw;
  }

  std::string keyOf(zbase_record_handletype* rec) {
    uint8_t classId[5] = {};
    char raw[251] = {};
    zbgetID(db_, rec, classId, raw);
    const std::string classText(reinterpret_cast<char*>(classId), 2);
    return classText + (structure_.idKind == kIdKindNumeric ? std::string(raw, 4) : std::string(raw));
  }

  void take(zbase_record_handletype* rec) {
    const Rec got(rec);
    log_ += got ? keyOf(rec) + "=" + textOf(db_, got) : "none";
    log_ += "/" + std::to_string(zbgetlasterror(db_)) + "\n";
    // A step starts now from the record handed out last, now from one held from before.
    if (got && below(3) == 0) held_.reset(zbcopyrec(rec));
    if (below(8) == 0) held_.reset();
  }

  // The random choices are made one by one, so that every compiler makes them in the same order.
  void find() {
    const uint8_t* classId = randomClass();
    const std::string id = randomId();
    take(zbfindrec(db_, classId, id.data(), static_cast<int16_t>(below(5))));
  }

  void save() {
    const size_t length = 1 + below(40);
    const std::string text(length, static_cast<char>('a' + below(26)));
    const uint8_t* classId = randomClass();
    const Rec rec = textRecord(db_, reinterpret_cast<const char*>(classId), randomId().data(), text);
    log_ += "save " + std::to_string(zbsaverec(db_, rec.get())) + "\n";
  }

  void remove() {
    const uint8_t* classId = randomClass();
    log_ += "delete " + std::to_string(zbdeleterec(db_, classId, randomId().data())) + "\n";
  }

  /// Saves or deletes the record that the next step starts from.
  void changeHeld() {
    if (!held_) return;
    uint8_t classId[5] = {};
    char raw[251] = {};
    zbgetID(db_, held_.get(), classId, raw);
    if (below(2) == 0) {
      log_ += "delete held " + std::to_string(zbdeleterec(db_, classId, raw)) + "\n";
    } else {
      const std::string text(1 + below(300), 'h');
      zb4insertatt(db_, held_.get(), kTextAttribute, text.data(), static_cast<int32_t>(text.size()));
      log_ += "save held " + std::to_string(zbsaverec(db_, held_.get())) + "\n";
    }
  }

  void filter() {
    zbresetfilter(db_);
    if (below(2) == 0) return;
    const char letter[] = {static_cast<char>('a' + below(26)), '\0'};
    zbsetfilter(db_, kTextAttribute, "", letter, 1);
  }

  Structure structure_;
  Storage storage_;
  FlatDatabase db_;
  std::mt19937 random_{7};
  Rec held_;
  std::string log_;
};

struct Case {
  Structure structure;
  uint64_t digest;      ///< in a span and in memory, which give the same
  uint64_t diskDigest;  ///< operation by operation, with fewer of them
};

const Case kCases[] = {
    {{kVersionZb4, 72, kIdKindNumeric, kKeyClassAndObject}, 0xD94D18DA7F7EA6D4, 0x9E7A3F2A1B296F71},
    {{kVersionZb4, 128, kIdKindNumeric, kKeyObjectOnly}, 0x08B616578A07B504, 0x64E2F0D0DE41F0B8},
    {{kVersionZb4, 128, kIdKindText, kKeyClassAndObject}, 0x995E7600092A0723, 0xAD3BDBFDCB0C78D6},
    {{kVersionZb4, 256, kIdKindText, kKeyObjectOnly}, 0xB249C897AA96B5B4, 0xD885A19D10F5A2D0},
    {{kVersionZb3, 160, kIdKindNumeric, kKeyClassAndObject}, 0xD94D18DA7F7EA6D4, 0x9E7A3F2A1B296F71},
    {{kVersionZb3, 128, kIdKindNumeric, kKeyObjectOnly}, 0x08B616578A07B504, 0x64E2F0D0DE41F0B8},
    {{kVersionZb3, 200, kIdKindText, kKeyClassAndObject}, 0xEBB9D98829168391, 0x6FB8F5651404FDB4},
    {{kVersionZb3, 256, kIdKindText, kKeyObjectOnly}, 0x31BAD36D5498D192, 0xA1329DEE524A7542},
};

TEST(Stepping, GivesTheRecordedRecordsWhateverHappensBetweenTheSteps) {
  const TempFolder folder;
  const TestPath path = folder.file("steps.db");
  for (const auto& [structure, digest, diskDigest] : kCases) {
    for (const Storage storage : {Storage::kSpan, Storage::kDisk, Storage::kMemory}) {
      const bool onDisk = storage == Storage::kDisk;
      const std::string log = SteppingRun(structure, storage, path.narrow).run(onDisk ? 400 : 3000);
      EXPECT_EQ(digestOf(log), onDisk ? diskDigest : digest) << static_cast<int>(storage);
    }
  }
}

/// Walks a file forwards and then backwards, in one span, and tells what each step gave.
std::string walkOf(const TestPath& path, Structure structure) {
  FlatDatabase db(structure, path.narrow, FlatDatabase::kAttach);
  std::string log = "open " + std::to_string(db.status) + "\n";
  if (db.status != kOk) return log;
  zbbeginquickread(db);
  const auto step = [&](zbase_record_handletype* rec) {
    const Rec got(rec);
    uint32_t id = 0;
    zbgetobjIDdw(db, rec, &id);
    log += (got ? std::to_string(id) + "=" + textOf(db, got) : "none") + "/" +
           std::to_string(zbgetlasterror(db)) + "\n";
    return got != nullptr;
  };
  for (bool more = step(zbfirstrec(db)); more;) more = step(zbnextrec(db, nullptr));
  for (bool more = step(zblastrec(db)); more;) more = step(zbprevrec(db, nullptr));
  log += "end " + std::to_string(zbendquick(db)) + "\n";
  return log;
}

/// Fetches every id of a file and some beside them, exactly and the next one on, in one span, and tells what
/// each fetch gave.
std::string fetchesOf(const TestPath& path, Structure structure) {
  FlatDatabase db(structure, path.narrow, FlatDatabase::kAttach);
  std::string log = "open " + std::to_string(db.status) + "\n";
  if (db.status != kOk) return log;
  zbbeginquickread(db);
  for (uint32_t wanted = 0; wanted < 205; ++wanted) {
    for (const int16_t mode : {0, 1}) {
      const Rec got(zbfindrec(db, asBytes("A0"), &wanted, mode));
      uint32_t id = 0;
      zbgetobjIDdw(db, got.get(), &id);
      log += (got ? std::to_string(id) + "=" + textOf(db, got) : "none") + "/" +
             std::to_string(zbgetlasterror(db)) + "\n";
    }
  }
  log += "end " + std::to_string(zbendquick(db)) + "\n";
  return log;
}

/// What `look` tells of 200 copies of a small file, each with a few bytes of one page changed.
void expectDamagedAsRecorded(std::string (*look)(const TestPath&, Structure), uint64_t zb4Digest,
                             uint64_t zb3Digest) {
  const TempFolder folder;
  const TestPath path = folder.file("damaged.db");
  const struct {
    Structure structure;
    uint64_t digest;
  } cases[] = {{{kVersionZb4, 256}, zb4Digest}, {{kVersionZb3, 256}, zb3Digest}};
  for (const auto& [structure, digest] : cases) {
    {
      FlatDatabase db(structure, path.narrow);
      zbbeginquickupdate(db);
      for (uint32_t i = 0; i < 200; ++i) saveText(db, i * 37 % 200, std::string(i % 13, 'a' + i % 26));
      ASSERT_EQ(zbendquick(db), kOk);
    }
    const std::string sound = path.read();
    std::mt19937 random(11);
    std::string log;
    for (int round = 0; round < 200; ++round) {
      std::string bytes = sound;
      // Somewhere past the header, a few bytes of one page.
      const size_t page = 2 + random() % (bytes.size() / structure.pageSize - 2);
      for (int i = 0, count = 1 + random() % 3; i < count; ++i) {
        const size_t at = page * structure.pageSize + random() % structure.pageSize;
        bytes[at] = static_cast<char>(random() % 4 == 0 ? bytes[at] ^ (1 << random() % 8) : random());
      }
      path.write(bytes);
      log += look(path, structure);
    }
    EXPECT_EQ(digestOf(log), digest) << static_cast<int>(structure.version);
  }
}

TEST(Stepping, MeetsDamagedPagesAsRecorded) {
  expectDamagedAsRecorded(walkOf, 0xC847A6A51E99ED5B, 0x0814EA44A333051E);
}

// A fetch by id decides on a page's key numbers whether it found the key; out of order or not, they must
// give what the keys themselves gave.
TEST(Fetching, MeetsDamagedPagesAsRecorded) {
  expectDamagedAsRecorded(fetchesOf, 0x15DC0BE05DC4B569, 0xE56DF5EF5DA29A0C);
}

}  // namespace
}  // namespace tervane::test

// Seeded walks in every direction, with changes and filters between their steps, and walks over damaged
// pages and fetches by id from them: the records, texts and codes that they give, held to digests recorded
// from an earlier version.

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <set>
#include <string>

#include "tervane/database/failure_codes.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using namespace db;

constexpr int16_t kNextMode = 3, kPreviousMode = 4;

/// The numeric id of a record, 0 for none.
uint32_t idOf(zbase_file_handletype* db, zbase_record_handletype* rec) {
  uint32_t id = 0;
  zbgetobjIDdw(db, rec, &id);
  return id;
}

/// What a fetch or a step of a file of numbers gave, and the failure that it left.
std::string gaveOf(zbase_file_handletype* db, const Rec& got) {
  return (got ? std::to_string(idOf(db, got.get())) + "=" + textOf(db, got) : "none") + "/" +
         std::to_string(zbgetlasterror(db)) + "\n";
}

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

/// Walks a file of more small pages than the cache holds, in one span, with fetches far off between the
/// steps, so that the cache gives up all its slots now and then, the walk's own too, and takes them again for
/// other pages. Tells what each step and fetch gave.
std::string walkThroughAFullCache(const TestPath& path, Structure structure) {
  FlatDatabase db(structure, path.narrow);
  constexpr uint32_t kRecords = 150000;
  std::mt19937 random(5);
  zbbeginquickupdate(db);
  for (uint32_t i = 0; i < kRecords; ++i)
    saveText(db, i * 7919 % kRecords, std::string(1 + i % 3, 'a' + i % 26));
  std::string log = "saved " + std::to_string(zbendquick(db)) + "\n";
  zbbeginquickread(db);
  const auto take = [&](zbase_record_handletype* rec) { log += gaveOf(db, Rec(rec)); };
  take(zbfirstrec(db));
  for (int i = 0; i < 150000; ++i) {
    const uint32_t choice = random() % 100;
    if (choice < 70) {
      const uint32_t wanted = random() % (kRecords + 10);
      const auto mode = static_cast<int16_t>(random() % 5);
      take(zbfindrec(db, asBytes("A0"), &wanted, mode));
    } else if (choice < 72) {
      take(choice == 70 ? zbfirstrec(db) : zblastrec(db));
    } else {
      take(choice < 80 ? zbprevrec(db, nullptr) : zbnextrec(db, nullptr));
    }
  }
  log += "end " + std::to_string(zbendquick(db)) + "\n";
  return log;
}

struct RecordedLog {
  Structure structure;
  uint64_t digest;
};

/// Holds the digest of what `logOf(path, structure)` tells, for each case, to the one recorded with it.
template <class LogOf>
void expectRecordedLogs(const char* fileName, std::initializer_list<RecordedLog> cases, LogOf logOf) {
  const TempFolder folder;
  const TestPath path = folder.file(fileName);
  for (const auto& [structure, digest] : cases) {
    const std::string log = logOf(path, structure);
    EXPECT_EQ(digestOf(log), digest) << structure.version << " " << structure.pageSize << "\n"
                                     << log.substr(0, 400);
  }
}

TEST(Stepping, GivesTheRecordedRecordsWhenTheCacheGivesUpThePagesBetweenTheSteps) {
  expectRecordedLogs("full.db",
                     {{{kVersionZb4, 72}, 0x019EBA112528B122}, {{kVersionZb3, 72}, 0x0DF61D10365ECBDF}},
                     walkThroughAFullCache);
}

// A change of the page puts another record where the one handed out lay; a fetch of it then must not move
// the walk, which goes on from the record handed out.
TEST(Stepping, GoOnFromTheRecordHandedOutWhenAnotherTakesItsPlace) {
  const struct {
    const char* change;
    uint32_t id;     ///< saved or deleted after the walk reached 20
    uint32_t found;  ///< then fetched, at 20's former place
    int16_t mode;    ///< of the step that follows
    uint32_t next;
  } cases[] = {
      {"save", 15, 15, kNextMode, 30},
      {"save", 15, 15, kPreviousMode, 15},
      {"delete", 10, 30, kNextMode, 30},
      {"delete", 10, 30, kPreviousMode, 0},
  };
  const TempFolder folder;
  const TestPath path = folder.file("place.db");
  for (const auto& [change, id, found, mode, next] : cases) {
    // On disk in a span, and in memory.
    for (const bool span : {true, false}) {
      FlatDatabase db({}, span ? path.narrow : "");
      for (uint32_t i = 10; i <= 60; i += 10) ASSERT_EQ(saveText(db, i, "t"), kOk);
      if (span) zbbeginquickupdate(db);
      const Rec first(zbfirstrec(db));
      const Rec reached(zbnextrec(db, nullptr));
      ASSERT_EQ(idOf(db, reached.get()), 20u);
      ASSERT_EQ(std::string(change) == "save" ? saveText(db, id, "new") : zbdeleterec(db, asBytes("A0"), &id),
                kOk);
      const Rec fetched(zbfindrec(db, asBytes("A0"), &found, 0));
      ASSERT_EQ(idOf(db, fetched.get()), found);
      const Rec stepped(mode == kNextMode ? zbnextrec(db, nullptr) : zbprevrec(db, nullptr));
      EXPECT_EQ(idOf(db, stepped.get()), next) << change << " " << mode << " " << span;
      if (span) {
        EXPECT_EQ(zbendquick(db), kOk);
      }
    }
  }
}

/// Walks a file that opened with `status` forwards and then backwards, in one span, and tells what each step
/// gave.
std::string walkOf(zbase_file_handletype* db, int16_t status) {
  std::string log = "open " + std::to_string(status) + "\n";
  if (status != kOk) return log;
  zbbeginquickread(db);
  const auto step = [&](zbase_record_handletype* rec) {
    const Rec got(rec);
    log += gaveOf(db, got);
    return got != nullptr;
  };
  for (bool more = step(zbfirstrec(db)); more;) more = step(zbnextrec(db, nullptr));
  for (bool more = step(zblastrec(db)); more;) more = step(zbprevrec(db, nullptr));
  log += "end " + std::to_string(zbendquick(db)) + "\n";
  return log;
}

std::string walkOf(const TestPath& path, Structure structure) {
  FlatDatabase db(structure, path.narrow, FlatDatabase::kAttach);
  return walkOf(db, db.status);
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
      log += gaveOf(db, Rec(zbfindrec(db, asBytes("A0"), &wanted, mode)));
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

constexpr int kLongestIdText = 250;

/// Saves seeded records whose class ids have `classLength` bytes, some of them shorter, and tells what walks,
/// walks by class and fetches by id give: the stored ids, texts and codes.
std::string idsOf(Structure structure, int16_t classLength) {
  CZbDdz dictionary("Test", structure.pageSize, structure.idKind, structure.keyKind, classLength,
                    kFixedIdLength, structure.version, 0);
  int16_t status = 0;
  const DbFile file(ddz_initfile(dictionary.handle(), "", &status));
  zbase_file_handletype* db = file.get();
  std::string log = "open " + std::to_string(status) + "/" + std::to_string(zbcreatefile(db)) + "\n";
  std::mt19937 random(static_cast<uint32_t>(classLength * 7 + structure.version + structure.idKind));
  const bool numeric = structure.idKind == kIdKindNumeric;
  std::vector<std::pair<std::string, std::string>> saved;
  for (int i = 0; i < 90; ++i) {
    std::string classId(1 + random() % classLength, 'A');
    for (char& letter : classId) letter = static_cast<char>('A' + random() % 3);
    const uint32_t number = random() % 500;
    const std::string text = std::to_string(number) + std::string(random() % 5, 'x');
    std::string rawId = numeric ? bytesOf(number) : text;
    const Rec rec = textRecord(db, classId.c_str(), rawId.c_str(), classId + ":" + text);
    log += std::to_string(zbsaverec(db, rec.get()));
    saved.emplace_back(classId, rawId);
  }
  const auto describe = [&](zbase_record_handletype* rec) {
    uint8_t classId[kMaxClassIdLength + 1] = {};
    char objId[kLongestIdText + 1] = {};
    const int16_t got = zbgetID(db, rec, classId, objId);
    const size_t idLength = numeric ? sizeof(uint32_t) : std::strlen(objId);
    log += " " + std::to_string(got) + "[" + std::string(reinterpret_cast<char*>(classId), classLength) +
           "|" + std::string(objId, idLength) + "]" +
           (rec != nullptr ? textOf(db, Rec(zbcopyrec(rec))) : "none") + "/" +
           std::to_string(zbgetlasterror(db));
  };
  zbbeginquickread(db);
  log += "\nwalk";
  for (Rec rec(zbfirstrec(db)); rec; rec.reset(zbnextrec(db, nullptr))) describe(rec.get());
  log += "\nback";
  for (Rec rec(zblastrec(db)); rec; rec.reset(zbprevrec(db, rec.get()))) describe(rec.get());
  log += "\nclass";
  for (Rec rec(zbfirstmember(db, asBytes("B"))); rec; rec.reset(zbnextmember(db, rec.get())))
    describe(rec.get());
  log += "\nfetch";
  for (const auto& [classId, rawId] : saved) {
    for (const int16_t mode : {0, 1, 4}) {
      const Rec rec(zbfindrec(db, asBytes(classId.c_str()), rawId.c_str(), mode));
      describe(rec.get());
    }
  }
  log += "\nend " + std::to_string(zbendquick(db));
  return log;
}

/// A structure of file and the digests of what it gives for each class length from 1 on.
struct ClassLengthCase {
  Structure structure;
  uint64_t digest[kMaxClassIdLength];
};

/// Holds the log that `logOf(structure, classLength)` gives to the digest recorded for each case and length.
template <size_t kCount, class LogOf>
void expectRecordedForEveryClassLength(const ClassLengthCase (&cases)[kCount], LogOf logOf) {
  for (const auto& [structure, digests] : cases) {
    for (int16_t classLength = 1; classLength <= kMaxClassIdLength; ++classLength) {
      const std::string log = logOf(structure, classLength);
      EXPECT_EQ(digestOf(log), digests[classLength - 1])
          << structure.version << " " << structure.idKind << " " << structure.keyKind << " " << classLength
          << "\n"
          << log.substr(0, 400);
    }
  }
}

TEST(Stepping, GivesTheRecordedIdsForEveryClassLength) {
  const ClassLengthCase kCases[] = {
      {{kVersionZb4, 128, kIdKindNumeric, kKeyClassAndObject},
       {0xFDB918FB5A01E830, 0x94B33A9DE1D915EC, 0x4274BC487F0A0BDE, 0xE96EFD95B6B48770}},
      {{kVersionZb4, 128, kIdKindNumeric, kKeyObjectOnly},
       {0x5EDCB199820C8AFD, 0xA996B02A8A280FC9, 0x64774462FC898A51, 0x3FCAF2B4C0CDC95D}},
      {{kVersionZb4, 256, kIdKindText, kKeyClassAndObject},
       {0x5C3808C477D935E3, 0x8C5918699F927E2A, 0xC11C85BF04EEC4C2, 0xF3F2169F02A7917B}},
      {{kVersionZb3, 128, kIdKindNumeric, kKeyClassAndObject},
       {0xE8B41AAE44B10ED8, 0xF9A8A7E283271EE5, 0xA326081A9F2E939C, 0x2047514AD0336860}},
      {{kVersionZb3, 256, kIdKindText, kKeyObjectOnly},
       {0x57E8017CB29826A8, 0xA021B53899803425, 0xEB32AB9232B02285, 0x4153F1771FB24800}},
  };
  expectRecordedForEveryClassLength(kCases, idsOf);
}

TEST(Stepping, MeetsDamagedPagesAsRecorded) {
  expectDamagedAsRecorded(walkOf, 0xC847A6A51E99ED5B, 0x0814EA44A333051E);
}

/// Walks a file of class ids of `classLength` bytes forwards and then backwards, in one span, once sound and
/// once for each of a few keys of it changed in place, so that a data page holds a key twice or out of order.
std::string walksOverKeysOutOfOrder(const TestPath& path, Structure structure, int16_t classLength) {
  const std::string classId(classLength, 'A');
  const auto open = [&](CZbDdz& dictionary, int16_t& status) {
    return DbFile(ddz_initfile(dictionary.handle(), path.narrow.c_str(), &status));
  };
  CZbDdz dictionary("Test", structure.pageSize, structure.idKind, structure.keyKind, classLength,
                    kFixedIdLength, structure.version, 0);
  {
    int16_t status = 0;
    const DbFile file = open(dictionary, status);
    if (status != kOk || zbcreatefile(file.get()) != kOk) return "not made";
    zbbeginquickupdate(file.get());
    for (uint32_t i = 0; i < 120; ++i) {
      const uint32_t number = 10 * (i * 7 % 120);
      zbsaverec(file.get(), textRecord(file.get(), classId.c_str(), &number, std::string(i % 9, 'k')).get());
    }
    if (zbendquick(file.get()) != kOk) return "not saved";
  }
  const std::string sound = path.read();
  // Each changes every stored key of one record: to the key of the one before or after it, below or beyond
  // them, in its highest byte alone, or with its class changed.
  const struct {
    uint32_t number;
    uint32_t changedNumber;
    char changedClass;
  } kChanges[] = {{0, 0, 'A'},
                  {370, 360, 'A'},
                  {370, 380, 'A'},
                  {700, 685, 'A'},
                  {700, 725, 'A'},
                  {1010, 0, 'A'},
                  {450, 450, '@'},
                  {450, 450, 'B'},
                  {10, 5000, 'A'},
                  {1180, 1170, 'A'},
                  {370, 370 + (1 << 24), 'A'}};
  std::string log;
  for (const auto& [number, changedNumber, changedClass] : kChanges) {
    std::string bytes = sound;
    const std::string stored = classId + bytesOf(number);
    const std::string changed = std::string(1, changedClass) + classId.substr(1) + bytesOf(changedNumber);
    for (size_t at = bytes.find(stored); at != std::string::npos; at = bytes.find(stored, at + 1))
      bytes.replace(at, changed.size(), changed);
    path.write(bytes);
    int16_t status = 0;
    const DbFile file = open(dictionary, status);
    log += walkOf(file.get(), status);
  }
  return log;
}

// A walk goes on from the record handed out to the one beside it; a key there that does not lie beyond the
// one left, in the walk's direction, must be met as damage wherever it lies, in every shape of key.
TEST(Stepping, MeetsKeysOutOfOrderAsRecorded) {
  const TempFolder folder;
  const TestPath path = folder.file("keys.db");
  const ClassLengthCase kCases[] = {
      {{kVersionZb4, 512, kIdKindNumeric, kKeyClassAndObject},
       {0x3939E539D0C3BB13, 0xC1312631785515F4, 0x09732140B9022A84, 0xE005E1E1F1A298A8}},
      {{kVersionZb4, 512, kIdKindNumeric, kKeyObjectOnly},
       {0xA27DD76399B7EBB6, 0x408CA8410BE53ABF, 0x408CA8410BE53ABF, 0xF42BE97B4A4B1359}},
  };
  expectRecordedForEveryClassLength(kCases, [&](const Structure& structure, int16_t classLength) {
    return walksOverKeysOutOfOrder(path, structure, classLength);
  });
}

/// What walks in both directions and fetches by id, beside the ids and between them, give on `rounds` copies
/// of a file of small records: the first sound, the others each with a few bytes of one page changed.
std::string smallRecordsOf(const TestPath& path, Structure structure, int rounds) {
  {
    FlatDatabase db(structure, path.narrow);
    zbbeginquickupdate(db);
    for (uint32_t i = 0; i < 3000; ++i) saveText(db, i * 7 % 3000, std::string(i % 3, 'a'));
    if (zbendquick(db) != kOk) return "not saved";
  }
  const std::string sound = path.read();
  std::mt19937 random(5);
  std::string log;
  for (int round = 0; round < rounds; ++round) {
    std::string bytes = sound;
    const size_t page = 2 + random() % (bytes.size() / structure.pageSize - 2);
    for (int i = 0, count = round == 0 ? 0 : 1 + random() % 3; i < count; ++i) {
      const size_t at = page * structure.pageSize + random() % structure.pageSize;
      bytes[at] = static_cast<char>(random() % 4 == 0 ? bytes[at] ^ (1 << random() % 8) : random());
    }
    path.write(bytes);
    log += walkOf(path, structure);
    FlatDatabase db(structure, path.narrow, FlatDatabase::kAttach);
    if (db.status != kOk) continue;
    zbbeginquickread(db);
    for (uint32_t wanted = 0; wanted < 3010; wanted += 1 + random() % 5)
      log += gaveOf(db, Rec(zbfindrec(db, asBytes("A0"), &wanted, static_cast<int16_t>(wanted % 2))));
    log += "end " + std::to_string(zbendquick(db)) + "\n";
  }
  return log;
}

// Pages of a few hundred and of a thousand small records, far more than a page usually holds.
TEST(Stepping, MeetsPagesOfManySmallRecordsAsRecorded) {
  expectRecordedLogs(
      "small.db", {{{kVersionZb4, 4096}, 0x3EE7453CE13BA23F}, {{kVersionZb4, 16384}, 0xA5A6692AA4AC4C3E}},
      [](const TestPath& path, Structure structure) { return smallRecordsOf(path, structure, 12); });
}

// A fetch by id decides on a page's key numbers whether it found the key; out of order or not, they must
// give what the keys themselves gave.
TEST(Fetching, MeetsDamagedPagesAsRecorded) {
  expectDamagedAsRecorded(fetchesOf, 0x15DC0BE05DC4B569, 0xE56DF5EF5DA29A0C);
}

// Pages whose count of records is about what a cache slot holds the numbers of in itself, on both sides of
// it, fetched before, during and after a change in a span: exactly what is stored is found, and the next one
// on is the next stored.
TEST(Fetching, FindsWhatIsStoredOnPagesAroundTheNumbersThatASlotHolds) {
  const TempFolder folder;
  const TestPath path = folder.file("one_page.db");
  for (uint32_t count = 60; count <= 68; ++count) {
    std::set<uint32_t> stored;
    {
      FlatDatabase db({.pageSize = 4096}, path.narrow);
      for (uint32_t i = 0; i < count; ++i) {
        ASSERT_EQ(saveText(db, 4 * i + 2, std::to_string(4 * i + 2)), kOk);
        stored.insert(4 * i + 2);
      }
    }
    FlatDatabase db({.pageSize = 4096}, path.narrow, FlatDatabase::kAttach);
    const auto expectAsStored = [&](const char* when) {
      for (uint32_t wanted = 0; wanted <= 4 * count + 4; ++wanted) {
        const auto next = stored.lower_bound(wanted);
        const Rec exact(zbfindrec(db, asBytes("A0"), &wanted, 0));
        ASSERT_EQ(exact ? textOf(db, exact) : "none",
                  stored.contains(wanted) ? std::to_string(wanted) : "none")
            << when << " " << count << " " << wanted;
        const Rec onward(zbfindrec(db, asBytes("A0"), &wanted, 1));
        ASSERT_EQ(onward ? textOf(db, onward) : "none", next == stored.end() ? "none" : std::to_string(*next))
            << when << " " << count << " " << wanted;
      }
    };
    ASSERT_EQ(zbbeginquickupdate(db), kOk);
    expectAsStored("before");
    // As many records as before, so that only the keys tell the page's numbers from those taken before.
    for (const uint32_t id : {uint32_t{0}, 2 * count + 1}) {
      ASSERT_EQ(saveText(db, id, std::to_string(id)), kOk);
      stored.insert(id);
    }
    for (const uint32_t id : {uint32_t{6}, 4 * count - 2}) {
      ASSERT_EQ(zbdeleterec(db, asBytes("A0"), &id), kOk);
      stored.erase(id);
    }
    expectAsStored("in the span");
    ASSERT_EQ(zbendquick(db), kOk);
    ASSERT_EQ(zbbeginquickread(db), kOk);
    expectAsStored("after");
    ASSERT_EQ(zbendquick(db), kOk);
  }
}

}  // namespace
}  // namespace tervane::test

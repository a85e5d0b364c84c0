// Seeded changes and steps, held against an ordered map and the separate file checker.

#include <gtest/gtest.h>

#include <random>

#include "tervane/database/failure_codes.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/database/file_checker.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user/hooks.h"

namespace tervane::test {
namespace {

using namespace db;

// Random saves, deletes and lookups go to a database and to an ordered map at once, and the two
// are compared after steps and whole walks. Where the database is a file, a separate checker reads
// its bytes as well. The map's keys are built to sort bytewise as the file sorts its records, so
// lower and upper bounds in the map predict what each fetch must return. All choices come from one
// seeded generator, which lets the first test also pin the final bytes of the file by digest.
class ModelRun {
 public:
  ModelRun(Structure structure, Storage storage, uint32_t idRange)
      : structure_(structure),
        storage_(storage),
        idRange_(idRange),
        db_(structure, storage == Storage::kMemory ? "" : path.narrow) {
    resumeSpan();
  }

  /// Lets every allocation of each change fail once before the change goes through.
  void failAllocations() { failsAllocations_ = true; }

  void run(int operations, uint32_t percentSaves) {
    for (int i = 0; i < operations && !testing::Test::HasFailure(); ++i) {
      below(100) < percentSaves ? save() : remove(randomId());
      if (i % 4 == 0) look();
    }
  }

  // Starts from random places, so that pages empty in no set order; past the last key it takes the
  // first.
  void removeAll() {
    while (!ids_.empty() && !testing::Test::HasFailure()) {
      const auto next = ids_.lower_bound(randomId().key);
      // The copy is needed: remove() erases the entry from `ids_` and goes on using the id.
      remove(Id(next != ids_.end() ? next->second : ids_.begin()->second));
    }
  }

  CheckedFile verify() {
    EXPECT_EQ(zbgetnrecs(db_), std::ssize(model_));
    auto expected = model_.begin();
    // A null record means a step from the current position, so nothing in the loop may fetch
    // another record.
    for (Rec rec(zbfirstrec(db_)); rec && expected != model_.end(); rec.reset(zbnextrec(db_, nullptr)))
      expectRecord(rec, expected++);
    EXPECT_TRUE(expected == model_.end());
    if (storage_ == Storage::kMemory) return {};

    // The checker reads the file by its path, so the span must be ended first; it is taken up
    // again afterwards.
    EXPECT_EQ(zbendquick(db_), kOk);
    const CheckedFile checked = checkDatabaseFile(path.read());
    EXPECT_TRUE(checked.records == model_);
    resumeSpan();
    return checked;
  }

  // Leaves the span ended, so this belongs after the last change of a run.
  uint64_t digest() {
    zbendquick(db_);
    return digestOf(path.read());
  }

 private:
  // `raw` is what the calls are given; `key` is what the model sorts by.
  struct Id {
    std::string classId, raw, key;
  };

  // A draw added, dropped or moved shifts the later ones and so changes the digests. `limit` must
  // not be zero.
  uint32_t below(uint32_t limit) { return random_() % limit; }
  bool isZb4() const { return structure_.version == kVersionZb4; }

  void resumeSpan() {
    if (storage_ == Storage::kSpan && !zbfileisopen(db_)) zbbeginquickupdate(db_);
  }

  Id randomId() {
    const char* const classes[] = {"A0", "B7", "\xC4z"};
    const uint32_t index = below(idRange_);
    Id id{classes[below(3)]};
    if (structure_.idKind == kIdKindNumeric) {
      // The multiplication wraps and scatters the ids: index 1 becomes 0x9E3779B1. The key takes
      // the bytes backwards, highest first, so that comparing strings orders them as numbers.
      id.raw = bytesOf(index * 2654435761u % 0xFFFFFF00);
      id.key.assign(id.raw.rbegin(), id.raw.rend());
    } else {
      // Neighbours share a number but not the prefix: 12 gives "6" and ten x, 13 gives \xE4, "6"
      // and eighteen x.
      id.raw =
          (index % 2 ? "\xE4" : "") + std::to_string(index / 2) + std::string(index % 5 * (index % 7), 'x');
      // Cut or padded before the key is taken, since the key must match the id as it is stored.
      if (!isZb4()) id.raw.resize(kFixedIdLength, ' ');
      id.key = id.raw;
    }
    // Without the class in the key, the same raw id under two classes is one record, and a save
    // under the second class replaces the first.
    if (structure_.keyKind == kKeyClassAndObject) id.key.insert(0, id.classId);
    return id;
  }

  // One repeated byte with every seventh drawn anew, 1 to `limit` bytes long.
  std::string randomBytes(uint32_t limit) {
    const uint32_t length = 1 + below(limit);
    std::string bytes(length, static_cast<char>(random_()));
    for (size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(random_());
    return bytes;
  }

  // The stored form of a text: attribute, length, bytes. Zb3 keeps only the low two bytes of the
  // length, so 480 is E0 01. An empty text stores no item at all.
  std::string itemOf(const std::string& text) const {
    if (text.empty()) return "";
    const std::string count = bytesOf(static_cast<uint32_t>(text.size()));
    return bytesOf(kTextAttribute, count.substr(0, isZb4() ? 4 : 2), text);
  }

  // Fails allocation 0 on the first try, 1 on the second and so on, until the change returns
  // something other than out of memory. A refused try that left traces would show up in the later
  // comparisons with the model.
  template <class Change>
  int16_t apply(Change change) {
    for (int granted = 0; failsAllocations_; ++granted) {
      // The failure ends with this lambda, so that resumeSpan() below can allocate again.
      const int16_t result = [&] {
        const AllocationFailure failure(granted, AllocationFailure::kOnlyThatOne);
        return change();
      }();
      if (result != kOutOfMemory) return result;
      ++refusals;
      resumeSpan();
    }
    return change();
  }

  void save() {
    const Id id = randomId();
    const std::string text = below(10) == 0 ? "" : randomBytes(below(8) == 0 ? 3 * structure_.pageSize : 45);
    const Rec rec = textRecord(db_, id.classId.c_str(), id.raw.c_str(), text);
    // Updated ahead of the save, which must succeed in the end. An attachment that is kept stays
    // here from the earlier save, as zbsaverec() must leave it in the file.
    StoredRecord& stored = model_[id.key];
    const bool keepsAttachment = below(4) != 0;
    if (!keepsAttachment) stored.attachment = below(2) ? "" : randomBytes(3 * structure_.pageSize);
    stored.classId = id.classId;
    stored.data = itemOf(text);
    ids_[id.key] = id;

    const auto length = static_cast<int32_t>(stored.attachment.size());
    const int16_t result = apply([&] {
      return keepsAttachment ? zbsaverec(db_, rec.get())
                             : zbsaverecwithahm(db_, rec.get(), stored.attachment.data(), length);
    });
    EXPECT_EQ(result, kOk);
  }

  // `id` must not refer into `ids_`. Deleting an absent record is expected to return 1, not an
  // error.
  void remove(const Id& id) {
    ids_.erase(id.key);
    const int expected = model_.erase(id.key) == 1 ? 0 : 1;
    EXPECT_EQ(apply([&] { return zbdeleterec(db_, asBytes(id.classId.c_str()), id.raw.c_str()); }), expected);
  }

  void expectRecord(const Rec& rec, StoredRecords::iterator expected) {
    ASSERT_EQ(rec != nullptr, expected != model_.end());
    if (!rec) return;
    char classId[3] = "";
    char raw[251];
    zbgetID(db_, rec.get(), reinterpret_cast<uint8_t*>(classId), raw);
    const std::string& expectedRaw = ids_[expected->first].raw;
    // Compared by length, as a numeric id may contain zero bytes.
    EXPECT_EQ(std::string(raw, expectedRaw.size()), expectedRaw);
    EXPECT_TRUE(expected->second ==
                (StoredRecord{classId, itemOf(textOf(db_, rec)), attachmentOf(db_, rec)}));
  }

  /// The nearest record from `at` on, or before `at`, of the class if one is given.
  StoredRecords::iterator nearest(StoredRecords::iterator at, bool forwards,
                                  const std::string& classId = "") {
    const auto fits = [&](auto it) { return classId.empty() || it->second.classId == classId; };
    for (; forwards && at != model_.end(); ++at)
      if (fits(at)) return at;
    // Steps back before it tests, so end() is a valid start and the record at `at` itself is never
    // the answer.
    while (!forwards && at != model_.begin())
      if (fits(--at)) return at;
    return model_.end();
  }

  /// Each step follows a fetch of some other record, whose position it must not start from.
  void look() {
    const Id id = randomId();
    const uint8_t* classId = asBytes(id.classId.c_str());
    const Rec from(zbcreaterec(db_, classId, id.raw.c_str()));
    // The two bounds differ exactly when the record exists; when it is absent, both point to the
    // next higher one.
    const auto atOrAfter = model_.lower_bound(id.key);
    const auto after = model_.upper_bound(id.key);
    EXPECT_EQ(zbexistrec(db_, classId, id.raw.c_str()), atOrAfter != after);
    expectRecord(Rec(zbfindrec(db_, classId, id.raw.c_str(), 0)), model_.find(id.key));
    expectRecord(Rec(zbfindrec(db_, classId, id.raw.c_str(), 1)), atOrAfter);
    if (below(2) == 0) {
      expectRecord(Rec(zbnextrec(db_, from.get())), after);
      expectRecord(Rec(zbprevrec(db_, from.get())), nearest(atOrAfter, false));
      expectRecord(Rec(zblastrec(db_)), nearest(model_.end(), false));
    } else {
      expectRecord(Rec(zbfirstmember(db_, classId)), nearest(model_.begin(), true, id.classId));
      expectRecord(Rec(zbnextmember(db_, from.get())), nearest(after, true, id.classId));
      expectRecord(Rec(zblastmember(db_, classId)), nearest(model_.end(), false, id.classId));
      expectRecord(Rec(zbprevmember(db_, from.get())), nearest(atOrAfter, false, id.classId));
    }
  }

  // Must stay ahead of `path` and `db_`: members are built in this order and destroyed in reverse,
  // so the database goes before its folder.
  TempFolder folder_;

 public:
  const TestPath path = folder_.file("model.db");
  int refusals = 0;

 private:
  Structure structure_;
  Storage storage_;
  uint32_t idRange_;
  FlatDatabase db_;
  bool failsAllocations_ = false;
  std::mt19937 random_{20};
  StoredRecords model_;
  std::map<std::string, Id> ids_;
};

struct Case {
  Structure structure;
  uint64_t digest;
};

// The digests hold both builds, and later versions, to the same bytes.
const Case kCases[] = {
    {{kVersionZb4, 72, kIdKindNumeric, kKeyClassAndObject}, 0x5A35E95EE23E9986},
    {{kVersionZb4, 73, kIdKindNumeric, kKeyObjectOnly}, 0xE8A6C5E3EC0430F5},
    {{kVersionZb4, 128, kIdKindText, kKeyClassAndObject}, 0x52D5FE45296F382B},
    {{kVersionZb4, 128, kIdKindText, kKeyObjectOnly}, 0x1F9C4B7BCCE8113E},
    {{kVersionZb3, 160, kIdKindNumeric, kKeyClassAndObject}, 0x63F2D88582893273},
    {{kVersionZb3, 128, kIdKindNumeric, kKeyObjectOnly}, 0x25B236BEF51B4676},
    {{kVersionZb3, 200, kIdKindText, kKeyClassAndObject}, 0xEB83EEA75EC14F54},
    {{kVersionZb3, 201, kIdKindText, kKeyObjectOnly}, 0xFAB9092108B4EB7C},
};

TEST(DatabaseModel, GrowsAndShrinksInASpanToTheSameBytesEverywhere) {
  for (const auto& [structure, digest] : kCases) {
    SCOPED_TRACE(digest);
    ModelRun run(structure, Storage::kSpan, structure.keyKind == kKeyObjectOnly ? 1200 : 400);
    run.run(1000, 90);
    const CheckedFile grown = run.verify();
    EXPECT_GT(grown.indexPages, 5);
    EXPECT_EQ(grown.rootPages > 1, structure.version == kVersionZb4);
    run.run(1000, 30);
    run.verify();

    run.removeAll();
    const CheckedFile emptied = run.verify();
    // With every record gone, all pages but four must be on the free list.
    EXPECT_EQ(emptied.freePages, emptied.pages - 4);
    run.run(100, 90);
    // The new records must fit into freed pages, without the file growing.
    EXPECT_EQ(run.verify().pages, emptied.pages);
    EXPECT_EQ(run.digest(), digest);
  }
}

TEST(DatabaseModel, WorksOperationByOperationAndInMemory) {
  for (const auto& [structure, digest] : kCases) {
    for (const Storage storage : {Storage::kDisk, Storage::kMemory}) {
      SCOPED_TRACE(digest);
      ModelRun run(structure, storage, 200);
      // On disk each change stands alone, outside any span, and fewer are made.
      run.run(storage == Storage::kDisk ? 160 : 600, 80);
      run.verify();
      run.removeAll();
      run.verify();
    }
  }
}

TEST(DatabaseModel, AChangeThatRunsOutOfMemoryChangesNothing) {
  const Hook clock = stopClock();
  for (const Storage storage : {Storage::kSpan, Storage::kMemory}) {
    ModelRun run(kCases[2].structure, storage, 100);
    run.failAllocations();
    run.run(250, 80);
    run.verify();
    run.removeAll();
    run.verify();
    // Shows that allocations really were refused; otherwise the test could pass without trying
    // anything.
    EXPECT_GT(run.refusals, 100);
  }
}

TEST(DatabaseModel, AFileLargerThanTheCacheLosesNothing) {
  constexpr uint32_t kRecords = 1500;
  const TempFolder folder;
  const TestPath path = folder.file("large.db");
  const auto textFor = [](uint32_t id) { return std::to_string(id) + std::string(12000, 'x'); };
  for (const std::string& where : {path.narrow, std::string()}) {
    FlatDatabase db({.pageSize = 32767}, where);
    zbbeginquickupdate(db);
    // 7 and 1500 share no factor, so every id is saved once but out of order: 0, 7, up to 1498,
    // then 5. The texts come to about 18 MB.
    for (uint32_t i = 0; i < kRecords; ++i)
      ASSERT_EQ(saveText(db, i * 7 % kRecords, textFor(i * 7 % kRecords)), kOk);
    uint32_t id = 0;
    for (Rec rec(zbfirstrec(db)); rec; rec.reset(zbnextrec(db, rec.get())))
      ASSERT_EQ(textOf(db, rec), textFor(id++));
    EXPECT_EQ(id, kRecords);
    EXPECT_EQ(zbendquick(db), kOk);
  }
  // Only the first of the two databases was written to this path, and it is closed by now.
  EXPECT_EQ(checkDatabaseFile(path.read()).records.size(), kRecords);
}

}  // namespace
}  // namespace tervane::test

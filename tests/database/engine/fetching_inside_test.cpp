// A fetch by number in a Zb4 file of numbers goes a way of its own. It must give and leave exactly what a
// fetch of the same id, made first, gives and leaves: the record, the last error, the handle's position and
// the record that a step from it goes on to.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "database/engine/file/database_file.h"
#include "database/engine/file/file_handle.h"
#include "database/engine/records/navigation.h"
#include "database/engine/tree/slots.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using namespace db;

enum class Way { kByNumber, kByMadeId };

/// A walk to the second record, so that the fetch has a position and a current id to replace or keep.
void stepToTheSecond(zbase_file_handletype* file) {
  const Rec first(zbfirstrec(file));
  const Rec second(zbnextrec(file, nullptr));
}

/// Everything that the fetch gave and left, as text; `granted` allocations are granted to it and the next
/// refused, unless it is negative.
std::string fetchedWay(zbase_file_handletype* file, Way way, const uint8_t* classId, uint32_t number,
                       int granted, bool& refused) {
  stepToTheSecond(file);
  RecordPtr record;
  {
    std::optional<AllocationFailure> failure;
    if (granted >= 0) failure.emplace(granted, AllocationFailure::kOnlyThatOne);
    if (way == Way::kByNumber) {
      record = findRec(*file, classId, &number, FetchMode::kExact);
    } else {
      zbase_objidtype id;
      if (makeKey(*file, id, classId, &number) == kOk) record = findRec(*file, id);
    }
    refused = failure && failure->happened();
  }
  const Position& at = file->position;
  std::string log = bytesOf(file->lastError, at.rootEntry, at.index ? at.index->page : -1, at.indexEntry,
                            at.data ? at.data->page : -1, at.object);
  if (record) {
    const zbase_objidtype& id = record->id;
    log += bytesOf(id.classId, id.textLength, id.number, id.text[0], record->attachment.page,
                   record->attachment.length);
    log += std::string(reinterpret_cast<const char*>(record->data.data()), record->data.size());
  }
  record.reset();
  const Rec next(zbnextrec(file, nullptr));
  uint32_t nextNumber = 0;
  zbgetobjIDdw(file, next.get(), &nextNumber);
  return log + bytesOf(nextNumber, zbgetlasterror(file), file->currentId.number);
}

/// Fetches of every spelling of a class and every kind of number from `file` both ways, and of the longest
/// record with each of its allocations refused in turn; the differences, described.
std::string differencesOfTheWays(zbase_file_handletype* file, const std::string& name) {
  const char* const spellings[] = {"A0",  "A0 ", "A",    "A\x01",    "A0X",  " A0",
                                   "",    "B",   "A0B1", "\xC1\xFE", "\x7F", "\xFF\xFF\xFF\xFF",
                                   "\xFF"};
  const uint32_t numbers[] = {0, 1, 7, 12, 60, 0xFFFFFFFE, 0xFFFFFFFF};
  std::string differences;
  const auto compare = [&](const char* classId, uint32_t number, int granted, bool& refused) {
    bool refusedOther = false;
    const std::string byNumber = fetchedWay(file, Way::kByNumber, asBytes(classId), number, granted, refused);
    const std::string byId =
        fetchedWay(file, Way::kByMadeId, asBytes(classId), number, granted, refusedOther);
    if (byNumber != byId || refused != refusedOther)
      differences += name + " class '" + classId + "' " + std::to_string(number) + " granted " +
                     std::to_string(granted) + "\n";
  };
  for (const char* classId : spellings)
    for (const uint32_t number : numbers) {
      bool refused = false;
      compare(classId, number, -1, refused);
    }
  for (int granted = 0;; ++granted) {
    bool refused = false;
    compare("A0", 7, granted, refused);
    if (!refused) break;
  }
  return differences;
}

/// Records of five classes: short ones, one with an attachment, one too long for a page and many in between
/// over several pages, and the highest number short of the end record's.
void saveRecords(zbase_file_handletype* file) {
  for (const char* classId : {"A0B1", "A0", "B", "\xC1\xFE", "A\x01"})
    for (const uint32_t number : {1u, 7u, 0xFFFFFFFEu}) {
      const std::string text = std::string(classId) + std::to_string(number);
      const Rec rec = textRecord(file, classId, &number, number == 7 ? std::string(3000, 'l') + text : text);
      zbsaverecwithahm(file, rec.get(), "attached", number == 1 ? 8 : 0);
    }
  for (uint32_t number = 20; number < 80; ++number) {
    const Rec rec = textRecord(file, "A0", &number, std::string(number, 'm'));
    zbsaverec(file, rec.get());
  }
}

TEST(FetchingInside, ByNumberGivesAndLeavesWhatTheFetchOfAMadeIdDoes) {
  const TempFolder folder;
  for (const int16_t keyKind : {kKeyClassAndObject, kKeyObjectOnly})
    for (const int16_t classLength : {1, 2, 3, 4})
      for (const Storage storage : {Storage::kMemory, Storage::kDisk, Storage::kSpan}) {
        const std::string name = std::to_string(keyKind) + "-" + std::to_string(classLength) + "-" +
                                 std::to_string(static_cast<int>(storage));
        const std::string path = storage == Storage::kMemory ? "" : folder.file(name + ".db").narrow;
        CZbDdz dictionary("Test", 512, kIdKindNumeric, keyKind, classLength, 4, kVersionZb4, 0);
        int16_t status = 0;
        const DbFile file(ddz_initfile(dictionary.handle(), path.c_str(), &status));
        ASSERT_EQ(zbcreatefile(file.get()), 0) << name;
        EXPECT_EQ(differencesOfTheWays(file.get(), name + " empty"), "");
        saveRecords(file.get());
        if (storage == Storage::kSpan) zbbeginquickread(file.get());
        EXPECT_EQ(differencesOfTheWays(file.get(), name), "");
        if (storage == Storage::kSpan) {
          EXPECT_EQ(zbendquick(file.get()), 0) << name;
        }
      }
}

/// The file's bytes with a run of them overwritten at `offset`.
std::string damaged(const std::string& path, size_t offset) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (offset < bytes.size()) bytes.replace(offset, std::min<size_t>(24, bytes.size() - offset), 24, '\xA5');
  return bytes;
}

// Damage is met by the search or by the record's reads: each way meets it alike.
TEST(FetchingInside, ByNumberMeetsADamagedPageAsTheFetchOfAMadeIdDoes) {
  constexpr int16_t kPageSize = 512;
  const TempFolder folder;
  for (const int16_t keyKind : {kKeyClassAndObject, kKeyObjectOnly}) {
    const std::string sound = folder.file("sound.db").narrow;
    {
      FlatDatabase db({.pageSize = kPageSize, .keyKind = keyKind}, sound);
      saveRecords(db);
    }
    const std::string bytes = damaged(sound, 0);
    for (size_t offset = 0; offset < bytes.size(); offset += kPageSize / 4) {
      const std::string path = folder.file("damaged.db").narrow;
      std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged(sound, offset);
      FlatDatabase db({.pageSize = kPageSize, .keyKind = keyKind}, path, FlatDatabase::kAttach);
      EXPECT_EQ(differencesOfTheWays(db, std::to_string(keyKind) + " at " + std::to_string(offset)), "");
    }
  }
}

// In a span the cache is trimmed only by the fetches and steps themselves; without that, a read of every
// record would keep every page.
TEST(FetchingInside, ByNumberKeepsTheCacheOfASpanWithinItsSize) {
  constexpr int16_t kPageSize = 4096;
  constexpr uint32_t kRecords = 7000;
  const TempFolder folder;
  FlatDatabase db({.pageSize = kPageSize}, folder.file("large.db").narrow);
  const std::string text(1500, 't');
  zbbeginquickupdate(db);
  for (uint32_t id = 1; id <= kRecords; ++id) ASSERT_EQ(saveText(db, id, text), 0);
  ASSERT_EQ(zbendquick(db), 0);

  zbbeginquickread(db);
  size_t most = 0;
  for (uint32_t id = 1; id <= kRecords; ++id) {
    ASSERT_TRUE(findNumber(db, id)) << id;
    most = std::max(most, static_cast<zbase_file_handletype*>(db)->cache.dataSlots.inUse().size());
  }
  EXPECT_EQ(zbendquick(db), 0);
  // A fetch trims the cache first, then reads at most one data page more.
  const size_t slotBytes = kPageSize + kSlotOverhead;
  EXPECT_LE(most * slotBytes, kCacheBytes + slotBytes);
}

}  // namespace
}  // namespace tervane::test

// The bytes of database files, opening and locking them, their limits, and damage.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tervane/database/engine.h"
#include "tervane/database/failure_codes.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/database/file_checker.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user/hooks.h"

namespace tervane::test {
namespace {

using namespace db;
using i16 = int16_t;
using u8 = uint8_t;

// Lets the engine write test.db in either format, then compares the raw bytes, or overwrites some
// and checks which code the next call gives. Page 0 is the header and page n starts at n times the
// page size, which is how the tests reckon their offsets. Several tests put two handles on one
// path to see what one may do while the other holds the file.
class DatabaseFile : public testing::Test {
 protected:
  // Pads each content with zeros to a full page. A content must not be longer than the page, or
  // the unsigned subtraction wraps to a huge count.
  static std::string pages(std::initializer_list<std::string> contents, size_t pageSize = 128) {
    std::string bytes;
    for (const std::string& content : contents)
      bytes += content + std::string(pageSize - content.size(), '\0');
    return bytes;
  }

  void patch(size_t offset, const std::string& bytes) {
    path.write(path.read().replace(offset, bytes.size(), bytes));
  }

  // Sets the code member, so a condition that tests both must call open on the left of ||, which
  // is evaluated first.
  DbFile open(const char* ddzPath = nullptr, bool create = false) {
    return DbFile(zbopendatabase(ddzPath, path.narrow.c_str(), create, &code));
  }

  const Hook clock = stopClock();
  const TempFolder folder;
  const TestPath path = folder.file("test.db");
  const TestPath ddz = folder.file("test.ddz");
  int16_t code = 1;
};

TEST_F(DatabaseFile, Zb4HasTheseBytes) {
  FlatDatabase db({.userVersion = 77}, path.narrow);
  const std::string text(150, 't');
  ASSERT_EQ(saveText(db, 5, "abc"), kOk);
  ASSERT_EQ(saveText(db, 6, text, "att"), kOk);
  ASSERT_EQ(zbsetupdatevernmb(db, 9), kOk);

  const std::string highest(6, '\xFF');
  // The long text lies outside its record as an item of 2 + 4 + 150 = 156 bytes: attribute,
  // length, text. A block has 128 - 7 = 121 bytes for content, so the head fills page 5, which
  // points on to page 4 with the remaining 35; the used count there is 7 + 35 = 42.
  const std::string item = bytesOf(kTextAttribute, 150, text);
  EXPECT_EQ(path.read(),
            pages({bytesOf(i16{104}, "ZB", 9, 77, i16{128}, i16{1}, i16{-4}, i16{2}, i16{4}, 2, 7, -1, 2),
                   bytesOf(u8{5}, i16{10}, -1, highest, 2), bytesOf(u8{1}, i16{10}, highest, 3),
                   bytesOf(u8{2}, i16{52}, i16{18}, u8{0}, "A0", 5, kTextAttribute, 3, "abc",  //
                           i16{25}, u8{3}, 6, 3, 5, 156, "A0", 6, i16{9}, u8{0}, highest),
                   bytesOf(u8{4}, i16{42}, -1, item.substr(121)),
                   bytesOf(u8{4}, i16{128}, 4, item.substr(0, 121)), bytesOf(u8{4}, i16{10}, -1, "att")}));
  EXPECT_EQ(zbgetfiletype(path.narrow.c_str()), ZbEngine::ft_database4);
}

TEST_F(DatabaseFile, Zb3HasTheseBytes) {
  FlatDatabase db({kVersionZb3, 128, kIdKindText, kKeyObjectOnly, 77}, path.narrow);
  db.dictionary.registerDataType(1600, 20, 0, false);
  ASSERT_EQ(zbupdateuserrecsizes(db), kOk);
  ASSERT_EQ(zbsetupdatevernmb(db, 9), kOk);
  // One byte more than a block's 128 - 5 = 123, so this attachment takes pages 4 and 5. The three
  // bytes that replace it need one block: page 5 holds them and page 4 stays behind as a freed
  // page.
  ASSERT_EQ(zbsaverecwithahm(db, textRecord(db, "B", "id", "abc").get(), std::string(124, 'x').data(), 124),
            kOk);
  ASSERT_EQ(zbsaverecwithahm(db, textRecord(db, "B", "id", "abc").get(), "att", 3), kOk);

  const std::string highest(8, '\xFF');
  EXPECT_EQ(path.read(),
            pages({bytesOf(103, 77, i16{0}, i16{128}, i16{4}, i16{8}, i16{6}, i16{1}, i16{4}, 1, 9,
                           std::string(20, '\0'), i16{2}, i16{8}, i16{1}, i16{1600}, i16{20}),
                   bytesOf(u8{1}, i16{10}, highest, i16{2}), bytesOf(u8{1}, i16{10}, highest, i16{3}),
                   bytesOf(u8{2}, i16{41}, i16{-29}, "B id      ", 0, i16{5}, 3, kTextAttribute, i16{3},
                           "abc", i16{12}, "\xFF\xFF", highest),
                   bytesOf(u8{3}, i16{-1}), bytesOf(u8{4}, i16{8}, i16{-1}, "att")}));
  EXPECT_EQ(zbgetfiletypew(path.wide.c_str()), ZbEngine::ft_database3);
}

TEST_F(DatabaseFile, AFullPageFillsTheOneBeforeItOrSplitsEvenly) {
  FlatDatabase db({}, path.narrow);
  // Objects of 25 bytes, and the end record of 9.
  const auto bytesInPagesAfter = [&](uint32_t first, uint32_t last) {
    for (uint32_t id = first; id <= last; ++id) saveText(db, id, "0123456789");
    std::vector<int> used;
    const std::string bytes = path.read();
    for (size_t page = 3; page < bytes.size() / 128; ++page)
      used.push_back(static_cast<u8>(bytes[page * 128 + 1]));
    return used;
  };
  // Five objects and the end record need 134 bytes, but a page has 125 after its 3 of header. Page
  // 3 keeps three objects and the end record, 75 + 9, and the new page 4 takes the first two.
  EXPECT_EQ(bytesInPagesAfter(1, 5), (std::vector{84, 50}));
  // The seventh object overflows page 3 again, but the page before it in key order, page 4, has
  // room, so one object moves there and no page is added.
  EXPECT_EQ(bytesInPagesAfter(6, 7), (std::vector{109, 75}));
  EXPECT_EQ(bytesInPagesAfter(8, 9), (std::vector{109, 125}));
  // Now the page before is full at 125, so the overflowing page splits as it did at first.
  EXPECT_EQ(bytesInPagesAfter(10, 10), (std::vector{84, 125, 50}));
}

TEST_F(DatabaseFile, OpensWithAndWithoutADictionary) {
  EXPECT_FALSE(zbopendatabase("", nullptr, 1, &code));
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(open(nullptr, true) || code != kFileNotFound);
  EXPECT_FALSE(open(ddz.narrow.c_str(), true) || code != kFileNotFound);
  CZbDdz("Test", 256, kIdKindNumeric, kKeyClassAndObject, 2, 4, kVersionZb3, 7)
      .writeDdzFile(ddz.wide.c_str());
  EXPECT_FALSE(open(ddz.narrow.c_str()) || code != kFileNotFound);
  EXPECT_EQ(saveText(open(ddz.narrow.c_str(), true).get(), 1, "one"), kOk);
  EXPECT_EQ(zbgetfiletypew(ddz.wide.c_str()), ZbEngine::ft_dictionary3);

  const DbFile file = open();
  EXPECT_EQ(code, kOk);
  EXPECT_EQ(textOf(file.get(), findNumber(file.get(), 1)), "one");
  EXPECT_EQ(zbgetuserversID(file.get()), 7);
  EXPECT_EQ(zbgetIDtype(file.get()), kIdKindNumeric);

  // The four zero bytes cover both lengths, the class's at 50 and the object's at 52.
  patch(50, bytesOf(0));  // the oldest headers state no id lengths
  EXPECT_FALSE(open() || code != kDictionaryRequired);
  EXPECT_TRUE(findNumber(open(ddz.narrow.c_str()).get(), 1));

  char name[5];
  zbgetfilename(DbFile(zbopendatabase(ddz.narrow.c_str(), "", 1, &code)).get(), name, sizeof name);
  EXPECT_STREQ(name, "VIRT");
}

TEST_F(DatabaseFile, RefusesADictionaryThatDoesNotFit) {
  FlatDatabase({.userVersion = 7}, path.narrow);
  // Only the first case saves a record: another page size is accepted, while the other differences
  // refuse the save. Hence the single record counted below.
  const std::pair<Structure, int16_t> cases[] = {
      {{.pageSize = 4096}, kOk},
      {{.userVersion = 8}, kUserVersionConflict},
      {{.version = kVersionZb3}, kDictionaryMismatch},
      {{.idKind = kIdKindText}, kDictionaryMismatch},
      {{.keyKind = kKeyObjectOnly}, kDictionaryMismatch},
  };
  for (const auto& [structure, expected] : cases) {
    FlatDatabase db(structure, path.narrow, FlatDatabase::kAttach);
    EXPECT_EQ(saveText(db, 1, "one"), expected);
  }
  EXPECT_EQ(FlatDatabase({.pageSize = 30}, path.narrow).status, kBadFileHeader);
  EXPECT_EQ(checkDatabaseFile(path.read()).records.size(), 1u);
  EXPECT_EQ(FlatDatabase({}, std::string(261, 'a')).status, kFileNameTooLong);
  EXPECT_LT(saveText(FlatDatabase({}, "", FlatDatabase::kAttach), 1, "never created"), 0);
}

TEST_F(DatabaseFile, Zb3KeepsAFullTableOfUserSizes) {
  FlatDatabase source({kVersionZb3});
  FlatDatabase db({kVersionZb3}, path.narrow);
  // Thirty types are offered, but the 128-byte header page has room for (128 - 56) / 4 = 18
  // entries.
  for (int16_t type = 1600; type < 1630; ++type) source.dictionary.registerDataType(type, 3, 0, false);
  ASSERT_EQ(zbmergeuserdatainfo(db, source), kOk);
  const DbFile file = open();
  ASSERT_EQ(code, kOk);
  EXPECT_EQ(CZbDdz::cast(zbgethddz(file.get()))->nUserType(), (128 - 56) / 4);
  // The count of entries lies at 54; 19 entries would run past the page.
  patch(54, bytesOf(i16{19}));
  EXPECT_FALSE(open() || code != kIoError);
}

TEST_F(DatabaseFile, SpansHoldTheFileUntilTheyEndOrFail) {
  FlatDatabase db({}, path.narrow);
  FlatDatabase other({}, path.narrow, FlatDatabase::kAttach);
  EXPECT_EQ(zbflush(db), kFileNotOpen);
  ASSERT_EQ(zbbeginquickupdate(db), kOk);
  EXPECT_EQ(saveText(db, 1, "one"), kOk);
  EXPECT_EQ(saveText(other, 2, "two"), kFileLocked);
  // The literal's terminator is the fourth byte of the id, which is the number 1 with its low byte
  // first.
  EXPECT_EQ(zbsaveatt(other, asBytes("A0"), "\1\0\0", kTextAttribute, "x", 1), kIoError);
  EXPECT_EQ(zbcreatefile(other), kIoError);

  // Starting a read span ends the update span: other can read record 1 at once, and db may no
  // longer write. A refused flush leaves the new span open, but a refused save closes the file.
  ASSERT_EQ(zbbeginquickread(db), kOk);
  EXPECT_EQ(textOf(other, findNumber(other, 1)), "one");
  EXPECT_EQ(zbflush(db), kReadOnly);
  EXPECT_TRUE(zbfileisopen(db));
  EXPECT_EQ(saveText(db, 2, "two"), kReadOnly);
  EXPECT_FALSE(zbfileisopen(db));

  EXPECT_EQ(saveText(other, 1, "changed meanwhile"), kOk);
  EXPECT_EQ(textOf(db, findNumber(db, 1)), "changed meanwhile");

  const TestPath second = folder.file("second.db");
  FlatDatabase({.pageSize = 512}, second.narrow);
  zbbeginquickupdate(db);
  saveText(db, 3, "three");
  EXPECT_EQ(zbswitchfile(db, std::string(261, 'a').c_str()), kFileNameTooLong);
  // No zbendquick comes before the switch, yet record 3 must be found in the first file: the
  // switch itself completes the span.
  EXPECT_EQ(zbswitchfile(db, second.narrow.c_str()), kOk);
  EXPECT_EQ(saveText(db, 4, "four"), kOk);
  EXPECT_EQ(checkDatabaseFile(path.read()).records.size(), 2u);
  EXPECT_EQ(checkDatabaseFile(second.read()).records.size(), 1u);
}

TEST_F(DatabaseFile, ProcessesShareReadingButNotUpdating) {
  const auto peer = [&](const std::string& action) {
    const std::string program = std::filesystem::path(testing::internal::GetArgvs()[0])
                                    .replace_filename("database_peer")
                                    .make_preferred()
                                    .string();
    const TestPath answer = folder.file("answer");
    // Emptied first, so that a peer that never starts does not seem to give the answer before it.
    answer.write("");
    [[maybe_unused]] const int status =
        std::system(('"' + program + "\" " + action + " " + path.narrow + " " + answer.narrow).c_str());
    return answer.read();
  };
  FlatDatabase db({}, path.narrow);
  zbbeginquickread(db);
  EXPECT_EQ(peer("read"), "0");
  EXPECT_EQ(peer("update"), "-16");
  zbbeginquickupdate(db);
  EXPECT_EQ(peer("read"), "-16");
  zbendquick(db);

  // The peer dies inside its span, after flushing: the next open undoes the span.
  EXPECT_EQ(peer("update"), "0");
  EXPECT_EQ(zbbeginquickupdate(db), kOk);
  zbendquick(db);
  EXPECT_EQ(checkDatabaseFile(path.read()).records.size(), 0u);
}

TEST_F(DatabaseFile, ARefusedSaveChangesNothing) {
  FlatDatabase db({.idKind = kIdKindText, .keyKind = kKeyObjectOnly}, path.narrow);
  FlatDatabase numbers;
  zbsaverec(db, textRecord(db, "A0", "kept", "text").get());
  const std::string before = path.read();
  // Longer than a page, and used as text and attachment alike: a refused save that left pages
  // behind would show when the bytes are compared.
  const std::string text(500, 'x');
  const std::pair<Rec, int16_t> cases[] = {
      {textRecord(db, "A0", "", text), kBadDataBuffer},
      {textRecord(numbers, "A0", "1234", text), kBadDataBuffer},
      {textRecord(db, "A0", std::string(50, 'i').c_str(), text), kBadDataBuffer},
      {textRecord(db, "A0", "\xFF\xFF\xFF\xFF", text), kBadId},
      {textRecord(db, "A0", "\xFF\xFF\xFF\xFF!", text), kBadId},
      {textRecord(db, "A0", "\xFF", text), kBadId},
  };
  zbbeginquickupdate(db);
  for (const auto& [rec, expected] : cases)
    EXPECT_EQ(zbsaverecwithahm(db, rec.get(), text.data(), 500), expected);
  // The end record's key is all 0xFF bytes. Ids that begin like it must neither fetch nor delete
  // that record, and asking for them must not end the span.
  for (const char* top : {"\xFF\xFF\xFF\xFF", "\xFF\xFF\xFF\xFF!"}) {
    EXPECT_FALSE(Rec(zbfindrec(db, asBytes("A0"), top, 0)) || Rec(zbfindrec(db, asBytes("A0"), top, 1)));
    EXPECT_EQ(zbdeleterec(db, asBytes("A0"), top), 1);
  }
  EXPECT_TRUE(zbfileisopen(db));
  EXPECT_EQ(zbendquick(db), kOk);
  EXPECT_EQ(path.read(), before);
}

TEST_F(DatabaseFile, AFullFileRefusesSavesAndStaysSound) {
  for (const Structure structure : {Structure{kVersionZb3, 64}, Structure{kVersionZb4, 38}}) {
    FlatDatabase db(structure, path.narrow);
    zbbeginquickupdate(db);
    // Ids start at 0, so this is both the next id to try and the number of records kept.
    uint32_t saved = 0;
    while ((code = saveText(db, saved, "ab")) == kOk) ++saved;
    EXPECT_EQ(code, kFileFull);
    EXPECT_EQ(zbendquick(db), kOk);
    EXPECT_EQ(checkDatabaseFile(path.read()).records.size(), saved);
  }

  FlatDatabase db({kVersionZb3, 64});
  // A Zb3 block of 64 bytes carries 59, and page numbers are signed and 16 bits wide, ending at
  // 32767: 32770 blocks cannot be numbered, 32000 can.
  EXPECT_EQ(saveText(db, 1, "", std::string(59 * 32770, 'x')), kMaximumFileSize);
  EXPECT_EQ(saveText(db, 1, "", std::string(59 * 32000, 'x')), kOk);
  EXPECT_EQ(attachmentOf(db, findNumber(db, 1)).size(), 59u * 32000);
  EXPECT_EQ(saveText(db, 2, ""), kMaximumFileSize);

  FlatDatabase zb4;
  EXPECT_EQ(
      zbsaverec(FlatDatabase({kVersionZb3}), textRecord(zb4, "A0", "1234", std::string(32000, 'x')).get()),
      kBadRecordSize);
}

TEST_F(DatabaseFile, DamageGivesItsCode) {
  // Pages: 1 root, 2 index, 3 data, and the record's extension from 5 to 4.
  saveText(FlatDatabase({}, path.narrow), 1, std::string(150, 't'));
  const std::string sound = path.read();
  const struct {
    const char* what;
    // Page number times 128 plus the place in the page. In page 3 the object starts at 3; its
    // length takes 2 bytes, the next field 1 and the first extension page 4, so the extension's
    // length lies at 10.
    size_t offset;
    std::string bytes;
    int16_t expected;
  } cases[] = {
      {"version", 0, bytesOf(i16{105}), kNotZbaseFile},
      {"page size", 12, bytesOf(i16{-128}), kBadFileHeader},
      {"root cycle", 128 + 3, bytesOf(1), kBadIndexBuffer},
      {"empty index page", 2 * 128 + 1, bytesOf(i16{0}), kBadIndexBuffer},
      {"page beyond the file", 2 * 128 + 9, bytesOf(6), kUnclassified},
      {"object of no length", 3 * 128 + 3, bytesOf(i16{0}), kBadDataBuffer},
      {"huge extension", 3 * 128 + 10, bytesOf(2'000'000'000), kBadDataFile},
      {"cycle of empty blocks", 5 * 128 + 1, bytesOf(i16{7}, 5), kBadDataFile},
      {"cycle of full blocks", 5 * 128 + 3, bytesOf(5), kBadDataFile},
  };
  FlatDatabase db({}, path.narrow, FlatDatabase::kAttach);
  // One handle goes through all the cases, so a failure must not spoil the next one. The failed
  // delete must also write nothing.
  for (const auto& [what, offset, bytes, expected] : cases) {
    path.write(sound);
    patch(offset, bytes);
    const std::string damaged = path.read();
    EXPECT_FALSE(findNumber(db, 1)) << what;
    EXPECT_EQ(zbgetlasterror(db), expected) << what;
    EXPECT_EQ(streamOf(db), "") << what;
    EXPECT_EQ(deleteNumber(db, 1), expected) << what;
    EXPECT_EQ(path.read(), damaged) << what;
  }

  path.write(sound);
  patch(30, bytesOf(3));  // a free list that starts at a page in use
  // The attachment needs a page, so the save meets the false list; taking page 3 from it would
  // destroy record 1.
  EXPECT_EQ(saveText(db, 2, "two", "attachment"), kOk);
  EXPECT_EQ(checkDatabaseFile(path.read()).records.size(), 2u);
}

TEST_F(DatabaseFile, CutAndCorruptedFilesNeitherCrashNorHang) {
  std::mt19937 random(4);
  for (const Structure structure : {Structure{kVersionZb4, 64}, Structure{kVersionZb4, 80, kIdKindText},
                                    Structure{kVersionZb3, 96, kIdKindText, kKeyObjectOnly}}) {
    {
      // The span is left to end with the database object, so this block must close before the file
      // is read as sound.
      FlatDatabase db(structure, path.narrow);
      zbbeginquickupdate(db);
      for (int i = 0; i < 40; ++i) {
        const Rec rec =
            textRecord(db, "A0", std::to_string(1000 + i).c_str(), std::string(i % 9 ? i % 15 : 99, 'x'));
        ASSERT_EQ(zbsaverecwithahm(db, rec.get(), "attachment", i % 7 == 0 ? 10 : 0), kOk);
      }
    }
    const std::string sound = path.read();
    for (int round = 0; round < 150; ++round) {
      std::string bytes = sound;
      for (int i = 0; i <= round % 3; ++i) {
        const size_t offset = random() % bytes.size();
        // Odd rounds write any byte value; even rounds write 0 to 7, small numbers that can pass
        // for page kinds and page numbers.
        bytes[offset] = static_cast<char>(random() % (round % 2 ? 256 : 8));
      }
      path.write(round % 10 == 0 ? bytes.substr(0, random() % bytes.size()) : bytes);
      const DbFile file = open();
      EXPECT_EQ(file != nullptr, code == kOk);
      if (zbbeginquickupdate(file.get()) == kOk) useDamagedFile(file.get());
    }
  }
}

TEST_F(DatabaseFile, OpeningAndReadingReportExhaustedMemory) {
  const std::string text(300, 't');
  saveText(FlatDatabase({kVersionZb3}, path.narrow), 1, text);
  // A null file is accepted only when an allocation was refused, and then only with a negative
  // code.
  failEachAllocation(
      [&] { return DbFile(zbopendatabasew(nullptr, path.wide.c_str(), 0, &code)); },
      [&](const DbFile& file, bool failed) { EXPECT_TRUE(file ? code == kOk : failed && code < 0); });

  const DbFile file = open();
  // The same open file goes through all the refusals, so each must leave it fit for the next try.
  failEachAllocation([&] { return Rec(zbfirstrec(file.get())); },
                     [&](const Rec& rec, bool) {
                       EXPECT_EQ(zbgetlasterror(file.get()), rec ? kOk : kOutOfMemory);
                       EXPECT_EQ(textOf(file.get(), rec), rec ? text : "");
                     });
}

}  // namespace
}  // namespace tervane::test

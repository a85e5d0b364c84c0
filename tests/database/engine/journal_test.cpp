// Update spans that end whole or not at all: the journal beside a database file, and creates that replace.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tervane/database/failure_codes.h"
#include "tests/support/database/file_checker.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user/hooks.h"

namespace tervane::test {
namespace {

using namespace db;

constexpr Structure kStructures[] = {{kVersionZb4, 128}, {kVersionZb3, 128}, {kVersionZb4, 512}};

/// Saves, replaces and deletes records of varying length, some with attachments, so that pages split and
/// merge, extension chains grow and shrink and the free list is used.
void change(zbase_file_handletype* file, uint32_t round) {
  for (uint32_t id = 0; id < 40; ++id) {
    if ((id + round) % 3 == 0) {
      deleteNumber(file, id);
    } else {
      const std::string text((id * 7 + round * 13) % 90, static_cast<char>('a' + round));
      const std::string attachment = id % 4 == round % 4 ? std::string(150 + round * 10, 'x') : "";
      ASSERT_EQ(saveText(file, id, text, attachment), kOk) << id;
    }
  }
}

class Journal : public testing::Test {
 protected:
  /// A file in the state after `rounds` rounds of changes, and beside it, as a writer that died would have
  /// left it, the journal of a span that made one more round and had flushed.
  std::string fileWithDeadSpan(const Structure& structure, uint32_t rounds, const TestPath& target) {
    FlatDatabase db(structure, path.narrow);
    for (uint32_t round = 0; round < rounds; ++round) change(db, round);
    const std::string before = path.read();
    zbbeginquickupdate(db);
    change(db, rounds);
    EXPECT_EQ(zbflush(db), kOk);
    EXPECT_NE(path.read(), before);
    target.write(path.read());
    journalOf(target).write(journalOf(path).read());
    EXPECT_EQ(zbendquick(db), kOk);
    return before;
  }

  TestPath journalOf(const TestPath& database) const {
    return folder.file(std::filesystem::path(database.narrow).filename().string() + ".journal");
  }

  const Hook clock = stopClock();
  const TempFolder folder;
  const TestPath path = folder.file("test.db");
  const TestPath copy = folder.file("copy.db");
};

TEST_F(Journal, ASpanLeavesNoJournalOnceItEnds) {
  for (const Structure& structure : kStructures) {
    SCOPED_TRACE(structure.version * 10000 + structure.pageSize);
    FlatDatabase db(structure, path.narrow);
    change(db, 0);
    EXPECT_FALSE(journalOf(path).exists());

    ASSERT_EQ(zbbeginquickupdate(db), kOk);
    EXPECT_EQ(zbflush(db), kOk);
    EXPECT_FALSE(journalOf(path).exists()) << "a span that writes nothing needs none";
    change(db, 1);
    ASSERT_EQ(zbflush(db), kOk);
    EXPECT_TRUE(journalOf(path).exists());
    change(db, 2);
    EXPECT_EQ(zbendquick(db), kOk);
    EXPECT_FALSE(journalOf(path).exists());

    // The same changes, each call a span of its own.
    FlatDatabase single(structure, copy.narrow);
    for (uint32_t round = 0; round < 3; ++round) change(single, round);
    EXPECT_FALSE(journalOf(copy).exists());
    EXPECT_EQ(checkDatabaseFile(path.read()).records, checkDatabaseFile(copy.read()).records);
  }
}

TEST_F(Journal, TheSpanOfAWriterThatDiedIsUndoneByTheNextLock) {
  const std::function<int16_t(zbase_file_handletype*)> locks[] = {zbbeginquickread, zbbeginquickupdate};
  for (const Structure& structure : kStructures) {
    for (const auto& lock : locks) {
      SCOPED_TRACE(structure.version * 10000 + structure.pageSize * 10 + (&lock - locks));
      const std::string before = fileWithDeadSpan(structure, 2, copy);
      FlatDatabase other(structure, folder.file("other.db").narrow);
      ASSERT_EQ(zbswitchfile(other, copy.narrow.c_str()), kOk);
      ASSERT_EQ(lock(other), kOk);
      EXPECT_EQ(zbendquick(other), kOk);
      EXPECT_EQ(copy.read(), before);
      EXPECT_FALSE(journalOf(copy).exists());
    }
  }
}

TEST_F(Journal, OpeningWithoutADictionaryUndoesTheDeadSpanFirst) {
  const std::string before = fileWithDeadSpan(kStructures[1], 1, copy);
  int16_t code = 1;
  const DbFile file(zbopendatabase(nullptr, copy.narrow.c_str(), false, &code));
  ASSERT_EQ(code, kOk);
  EXPECT_EQ(copy.read(), before);
  EXPECT_EQ(checkDatabaseFile(before).records.size(), 26u);
}

TEST_F(Journal, AJournalThatUndoesNothingIsRemoved) {
  const Structure structure = kStructures[0];
  fileWithDeadSpan(structure, 1, copy);
  const std::string sound = journalOf(copy).read();
  const TestPath small = folder.file("small.db");
  const std::string fresh = (FlatDatabase(structure, small.narrow), small.read());
  ASSERT_LT(fresh.size(), path.read().size());

  const std::pair<const char*, std::string> journals[] = {
      {"empty", ""},
      {"header cut short", sound.substr(0, 31)},
      {"header cleared, as by a commit", std::string(32, '\0') + sound.substr(32)},
      {"header changed", sound.substr(0, 9) + "\x02" + sound.substr(10)},
      {"of a longer file", sound},
  };
  for (const auto& [name, bytes] : journals) {
    small.write(fresh);
    journalOf(small).write(bytes);
    FlatDatabase other(structure, folder.file("other.db").narrow);
    ASSERT_EQ(zbswitchfile(other, small.narrow.c_str()), kOk);
    EXPECT_EQ(zbbeginquickread(other), kOk) << name;
    zbendquick(other);
    EXPECT_EQ(small.read(), fresh) << name;
    EXPECT_FALSE(journalOf(small).exists()) << name;
  }
}

TEST_F(Journal, ACreateReplacesTheOldFileOnlyWhenTheNewOneIsWhole) {
  for (const Structure& structure : kStructures) {
    SCOPED_TRACE(structure.version * 10000 + structure.pageSize);
    FlatDatabase db(structure, path.narrow);
    change(db, 0);
    const std::string before = path.read();
    const TestPath newFile = folder.file("test.db.new");

    std::filesystem::create_directory(newFile.narrow);
    EXPECT_EQ(zbcreatefile(db), kIoError);
    EXPECT_EQ(path.read(), before);
    std::filesystem::remove(newFile.narrow);

    newFile.write("left by a create that died");
    EXPECT_EQ(zbcreatefile(db), kOk);
    const CheckedFile created = checkDatabaseFile(path.read());
    EXPECT_EQ(created.pages, 4);
    EXPECT_TRUE(created.records.empty());
    EXPECT_FALSE(newFile.exists());
  }
}

TEST_F(Journal, ACreateNeverLetsTheOldFilesJournalOntoTheNewOne) {
  // The journal's span began on a file of four pages, as long as a new one.
  const Structure structure = kStructures[0];
  FlatDatabase db(structure, path.narrow);
  ASSERT_EQ(saveText(db, 1, "one"), kOk);
  ASSERT_EQ(checkDatabaseFile(path.read()).pages, 4);
  zbbeginquickupdate(db);
  saveText(db, 2, "two");
  ASSERT_EQ(zbflush(db), kOk);
  copy.write(path.read());
  journalOf(copy).write(journalOf(path).read());
  zbendquick(db);

  // Opening the file would undo the journal; only the create may meet it.
  FlatDatabase created(structure, folder.file("other.db").narrow);
  ASSERT_EQ(zbswitchfile(created, copy.narrow.c_str()), kOk);
  ASSERT_EQ(zbcreatefile(created), kOk);
  EXPECT_FALSE(journalOf(copy).exists());
  EXPECT_EQ(zbbeginquickread(created), kOk);
  zbendquick(created);
  EXPECT_TRUE(checkDatabaseFile(copy.read()).records.empty());
}

TEST_F(Journal, ACreateOverAFileThatAnotherHandleHoldsFails) {
  const std::function<int16_t(zbase_file_handletype*)> locks[] = {zbbeginquickread, zbbeginquickupdate};
  for (const auto& lock : locks) {
    FlatDatabase db(kStructures[0], path.narrow);
    change(db, 0);
    const std::string before = path.read();
    FlatDatabase other(kStructures[0], folder.file("other.db").narrow);
    ASSERT_EQ(zbswitchfile(other, path.narrow.c_str()), kOk);

    ASSERT_EQ(lock(db), kOk);
    EXPECT_EQ(zbcreatefile(other), kIoError);
    EXPECT_EQ(zbendquick(db), kOk);
    EXPECT_EQ(path.read(), before);
    EXPECT_FALSE(folder.file("test.db.new").exists());
    EXPECT_EQ(zbcreatefile(other), kOk);
  }
}

}  // namespace
}  // namespace tervane::test

// Update spans that end whole: no journal is left, and a create replaces the old file in one step.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/kernel.h"
#include "tervane/database/engine.h"
#include "tests/database/engine/spans.h"
#include "tests/support/database/file_checker.h"

namespace tervane::test {
namespace {

using namespace db;

TEST_F(Spans, ASpanLeavesNoJournalOnceItEnds) {
  for (const Structure& structure : kSpanStructures) {
    SCOPED_TRACE(structure.version * 10000 + structure.pageSize);
    FlatDatabase db(structure, path.narrow);
    change(db, 0);
    // Outside an update span each call is a span of its own, so its journal is gone when it
    // returns.
    EXPECT_FALSE(journalOf(path).exists());

    ASSERT_EQ(zbbeginquickupdate(db), kOk);
    EXPECT_EQ(zbflush(db), kOk);
    EXPECT_FALSE(journalOf(path).exists()) << "a span that writes nothing needs none";
    change(db, 1);
    ASSERT_EQ(zbflush(db), kOk);
    // Once changes are flushed into the file, the journal has to stay until the span ends, since
    // it is what can undo them.
    EXPECT_TRUE(journalOf(path).exists());
    // Changes after a flush still belong to the same span, and one zbendquick ends them all.
    change(db, 2);
    EXPECT_EQ(zbendquick(db), kOk);
    EXPECT_FALSE(journalOf(path).exists());

    // The same changes, each call a span of its own.
    FlatDatabase single(structure, copy.narrow);
    for (uint32_t round = 0; round < 3; ++round) change(single, round);
    EXPECT_FALSE(journalOf(copy).exists());
    // Compares the records and not the bytes, so the two files may arrange their pages
    // differently.
    EXPECT_EQ(checkDatabaseFile(path.read()).records, checkDatabaseFile(copy.read()).records);
  }
}

// A live writer's journal is no dead writer's: asking for the file's kind meanwhile waits no longer than it
// waits for a writer that has written nothing yet, and touches neither file.
TEST_F(Spans, AskingTheKindOfAFileInALiveSpanWaitsAsForAnyWriter) {
  FlatDatabase db(kSpanStructures[0], path.narrow);
  change(db, 0);
  // Gives the milliseconds that the question took. The difference is unsigned and so stays right
  // when the tick count wraps around to 0. While the span holds the file, the kind comes back as
  // unknown.
  const auto askedWhileHeld = [&] {
    const DWORD started = GetTickCount();
    EXPECT_EQ(zbgetfiletype(path.narrow.c_str()), ZbEngine::ft_unknown);
    return GetTickCount() - started;
  };
  ASSERT_EQ(zbbeginquickupdate(db), kOk);
  const DWORD withoutJournal = askedWhileHeld();
  change(db, 1);
  ASSERT_EQ(zbflush(db), kOk);
  ASSERT_TRUE(journalOf(path).exists());
  // Taken after the flush, so that both files hold the live span's state, which the question must
  // leave as it is.
  const std::string database = path.read(), journal = journalOf(path).read();
  EXPECT_EQ(askedWhileHeld(), withoutJournal);
  EXPECT_EQ(path.read(), database);
  EXPECT_EQ(journalOf(path).read(), journal);
  EXPECT_EQ(zbendquick(db), kOk);
  EXPECT_FALSE(journalOf(path).exists());
  // With the span ended, the same question gets the real kind.
  EXPECT_EQ(zbgetfiletype(path.narrow.c_str()), ZbEngine::ft_database4);
}

TEST_F(Spans, ACreateReplacesTheOldFileOnlyWhenTheNewOneIsWhole) {
  for (const Structure& structure : kSpanStructures) {
    SCOPED_TRACE(structure.version * 10000 + structure.pageSize);
    FlatDatabase db(structure, path.narrow);
    change(db, 0);
    const std::string before = path.read();
    const TestPath newFile = folder.file("test.db.new");

    // A directory under the new file's name keeps the create from opening it, so it fails before
    // the old file is touched.
    std::filesystem::create_directory(newFile.narrow);
    EXPECT_EQ(zbcreatefile(db), kIoError);
    EXPECT_EQ(path.read(), before);
    std::filesystem::remove(newFile.narrow);

    // A leftover file of that name, unlike the directory, must not stop the create; its content is
    // replaced.
    newFile.write("left by a create that died");
    EXPECT_EQ(zbcreatefile(db), kOk);
    const CheckedFile created = checkDatabaseFile(path.read());
    // Four pages and no records are what a fresh file has, so nothing of the old one came through.
    EXPECT_EQ(created.pages, 4);
    EXPECT_TRUE(created.records.empty());
    EXPECT_FALSE(newFile.exists());
  }
}

TEST_F(Spans, ACreateWhereOnlyAJournalIsLeftRemovesIt) {
  const std::pair<const char*, std::string> journals[] = {
      {"undoes nothing", std::string(32, '\0')},
      {"not a journal", "left beside a file that is gone"},
  };
  for (const auto& [name, bytes] : journals) {
    FlatDatabase db(kSpanStructures[0], path.narrow);
    change(db, 0);
    // The handle keeps its path while the database file goes, so the create finds a journal with
    // no file that it could belong to.
    std::filesystem::remove(path.narrow);
    journalOf(path).write(bytes);
    EXPECT_EQ(zbcreatefile(db), kOk) << name;
    EXPECT_FALSE(journalOf(path).exists()) << name;
    // Locks the new file took on later must not meet that journal, and nothing of it may show in
    // the new file.
    EXPECT_TRUE(checkDatabaseFile(path.read()).records.empty()) << name;
  }
}

TEST_F(Spans, ACreateOverAFileThatAnotherHandleHoldsFails) {
  // A reader's lock must hold off the replacement just as a writer's does.
  const std::function<int16_t(zbase_file_handletype*)> locks[] = {zbbeginquickread, zbbeginquickupdate};
  for (const auto& lock : locks) {
    FlatDatabase db(kSpanStructures[0], path.narrow);
    change(db, 0);
    const std::string before = path.read();
    // Starts on a file of its own and switches afterwards, because constructing it on `path` would
    // create that file anew.
    FlatDatabase other(kSpanStructures[0], folder.file("other.db").narrow);
    ASSERT_EQ(zbswitchfile(other, path.narrow.c_str()), kOk);

    ASSERT_EQ(lock(db), kOk);
    EXPECT_EQ(zbcreatefile(other), kIoError);
    EXPECT_EQ(zbendquick(db), kOk);
    EXPECT_EQ(path.read(), before);
    EXPECT_FALSE(folder.file("test.db.new").exists());
    // The same call succeeds once the span has ended, so it was the other handle's lock that made
    // it fail.
    EXPECT_EQ(zbcreatefile(other), kOk);
  }
}

}  // namespace
}  // namespace tervane::test

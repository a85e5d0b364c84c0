// Update spans that end whole: no journal is left, and a create replaces the old file in one step.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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

TEST_F(Spans, ACreateReplacesTheOldFileOnlyWhenTheNewOneIsWhole) {
  for (const Structure& structure : kSpanStructures) {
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

TEST_F(Spans, ACreateOverAFileThatAnotherHandleHoldsFails) {
  const std::function<int16_t(zbase_file_handletype*)> locks[] = {zbbeginquickread, zbbeginquickupdate};
  for (const auto& lock : locks) {
    FlatDatabase db(kSpanStructures[0], path.narrow);
    change(db, 0);
    const std::string before = path.read();
    FlatDatabase other(kSpanStructures[0], folder.file("other.db").narrow);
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

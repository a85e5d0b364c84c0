// The journal that a writer which died left beside a database file. Only Linux lets a test copy the files
// of a span that still holds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/database/engine/spans.h"
#include "tests/support/database/file_checker.h"

namespace tervane::test {
namespace {

using namespace db;

class DeadSpan : public Spans {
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
};

TEST_F(DeadSpan, TheSpanOfAWriterThatDiedIsUndoneByTheNextLock) {
  const std::function<int16_t(zbase_file_handletype*)> locks[] = {zbbeginquickread, zbbeginquickupdate};
  for (const Structure& structure : kSpanStructures) {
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

TEST_F(DeadSpan, OpeningWithoutADictionaryUndoesTheDeadSpanFirst) {
  const std::string before = fileWithDeadSpan(kSpanStructures[1], 1, copy);
  int16_t code = 1;
  const DbFile file(zbopendatabase(nullptr, copy.narrow.c_str(), false, &code));
  ASSERT_EQ(code, kOk);
  EXPECT_EQ(copy.read(), before);
  EXPECT_EQ(checkDatabaseFile(before).records.size(), 26u);
}

TEST_F(DeadSpan, AJournalThatUndoesNothingIsRemoved) {
  const Structure structure = kSpanStructures[0];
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

TEST_F(DeadSpan, ACreateNeverLetsTheOldFilesJournalOntoTheNewOne) {
  // The journal's span began on a file of four pages, as long as a new one.
  const Structure structure = kSpanStructures[0];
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

}  // namespace
}  // namespace tervane::test

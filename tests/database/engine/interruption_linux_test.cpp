// Writes that fail, and processes that are killed.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tervane/database/failure_codes.h"
#include "tests/support/database/file_checker.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using namespace db;

/// While it lives, nothing can be written at or beyond this offset of any file.
class WriteLimit {
 public:
  // Ignoring SIGXFSZ makes a write past the limit fail with an error, where the default action
  // would kill the test process. The initializer runs before the body, so the signal is already
  // ignored when the limit drops.
  explicit WriteLimit(rlim_t bytes) : formerHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &former_);
    // Only the soft limit moves. An unprivileged process could not raise a lowered hard limit
    // again, and the destructor has to.
    const rlimit limit{bytes, former_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }

  ~WriteLimit() {
    // The limit goes back first, so that it is never in force together with the former handler.
    setrlimit(RLIMIT_FSIZE, &former_);
    std::signal(SIGXFSZ, formerHandler_);
  }

 private:
  void (*formerHandler_)(int);
  rlimit former_{};
};

// The result is taken before `limit` is destroyed, so the whole call runs under the limit and
// whatever the test does next runs without it.
template <class Call>
int limitedTo(rlim_t bytes, Call call) {
  const WriteLimit limit(bytes);
  return call();
}

class Interruption : public testing::Test {
 protected:
  static constexpr int kPageSize = 64;
  static constexpr Structure kStructure{kVersionZb4, kPageSize};

  // Declared before `path`, which is initialized from it.
  const TempFolder folder;
  const TestPath path = folder.file("test.db");
};

TEST_F(Interruption, AFullDiskKeepsEveryAcknowledgedSave) {
  // Each round allows one page more, from 256 to 5056 bytes, so the failure falls at another point
  // of the saves.
  for (int pages = 4; pages < 80; ++pages) {
    FlatDatabase db(kStructure, path.narrow);
    // Both the count of acknowledged saves and the next id: when the loop stops, ids 0 to `saved`
    // - 1 were acknowledged and `saved` is the id that failed.
    uint32_t saved = 0;
    const int status = limitedTo(pages * kPageSize, [&] {
      int16_t result = kOk;
      while ((result = saveText(db, saved, "some text", saved % 9 ? "" : "attached")) == kOk) ++saved;
      return result;
    });
    EXPECT_EQ(status, kIoError);
    // Saves the id that failed once more, which is why `saved` + 1 records are expected below.
    ASSERT_EQ(saveText(db, saved, "with room again"), kOk);
    // The failed save may have left pages behind those that the header counts.
    const std::string bytes = path.read();
    // One byte is enough for page counts this small. A count of 6, for example, keeps the first
    // 384 bytes for the check.
    const auto counted = static_cast<uint8_t>(bytes[26]);
    EXPECT_EQ(checkDatabaseFile(bytes.substr(0, counted * kPageSize)).records.size(), saved + 1) << pages;
  }
}

TEST_F(Interruption, AWriteThatFailsLeavesTheFileAsBeforeItsSpan) {
  const TestPath journal = folder.file("test.db.journal");
  for (const int16_t version : {kVersionZb4, kVersionZb3}) {
    FlatDatabase db({version, kPageSize}, path.narrow);
    for (uint32_t id = 0; id < 30; ++id)
      saveText(db, id, std::string(id % 40, 'o'), id % 5 ? "" : "attached");
    const std::string beforeSpan = path.read();
    zbbeginquickupdate(db);
    // Rewrites the even ids. Those that 3 divides too (0, 6, 12, 18, 24) get an attachment of 100
    // bytes, longer than a page of 64.
    for (uint32_t id = 0; id < 30; id += 2) saveText(db, id, "changed", id % 3 ? "" : std::string(100, 'a'));
    deleteNumber(db, 7);
    // The flush must reach the file. Otherwise the comparison with `beforeSpan` at the end could
    // pass without anything having been undone.
    ASSERT_EQ(zbflush(db), kOk);
    ASSERT_NE(path.read(), beforeSpan);
    const auto flushed = static_cast<rlim_t>(path.read().size());
    // Pages already in the file can still be rewritten, but it can grow by two at most. Ids from
    // 100 on are new records, so the loop soon needs more and ends with the first failure.
    const int status = limitedTo(flushed + 2 * kPageSize, [&] {
      int16_t result = kOk;
      for (uint32_t id = 100; result == kOk; ++id) result = saveText(db, id, "more", "attached");
      return result;
    });
    EXPECT_EQ(status, kIoError) << version;
    // The limit is gone by now, yet the end of the span still has to report the earlier failure.
    EXPECT_EQ(zbendquick(db), kIoError) << version;
    EXPECT_EQ(path.read(), beforeSpan) << version;
    EXPECT_FALSE(journal.exists()) << version;

    // A single call is a span of its own.
    const auto size = static_cast<rlim_t>(beforeSpan.size());
    // 500 bytes need about eight pages of 64, and the limit leaves room for one.
    EXPECT_EQ(limitedTo(size + kPageSize, [&] { return saveText(db, 3, "", std::string(500, 'b')); }),
              kIoError);
    EXPECT_EQ(path.read(), beforeSpan) << version;
    EXPECT_FALSE(journal.exists()) << version;
  }
}

TEST_F(Interruption, AnUndoneSpanStillOwesTheTableOfUserSizes) {
  FlatDatabase db({kVersionZb3, kPageSize}, path.narrow);
  FlatDatabase types({kVersionZb3, kPageSize});
  types.dictionary.registerDataType(1600, 20, 0, false);
  zbbeginquickupdate(db);
  ASSERT_EQ(zbmergeuserdatainfo(db, types), kOk);
  // With the limit at the present size the file cannot grow, so an attachment of 300 bytes must
  // fail.
  const auto size = static_cast<rlim_t>(path.read().size());
  EXPECT_EQ(limitedTo(size, [&] { return saveText(db, 1, "", std::string(300, 'x')); }), kIoError);
  EXPECT_EQ(zbendquick(db), kIoError);
  // The table's count, 16 bits at offset 54, is back at 0 with the rest of the span.
  ASSERT_EQ(path.read().substr(54, 2), bytesOf(int16_t{0}));

  ASSERT_EQ(saveText(db, 1, "one"), kOk);
  // The handle still knows the merged type, so the next save that succeeds writes the table: one
  // entry, type 1600 of size 20.
  EXPECT_EQ(path.read().substr(54, 6), bytesOf(int16_t{1}, int16_t{1600}, int16_t{20}));
}

TEST_F(Interruption, ACreateThatFailsLeavesTheOldFileWhole) {
  FlatDatabase db(kStructure, path.narrow);
  for (uint32_t id = 0; id < 20; ++id) saveText(db, id, "kept");
  const std::string before = path.read();
  // No byte at all, one page, and 255 bytes, which is one short of the four pages of a new file.
  for (const rlim_t bytes : {0, kPageSize, 4 * kPageSize - 1}) {
    EXPECT_EQ(limitedTo(bytes, [&] { return zbcreatefile(db); }), kIoError) << bytes;
    EXPECT_EQ(path.read(), before) << bytes;
    EXPECT_FALSE(folder.file("test.db.new").exists()) << bytes;
  }
}

TEST_F(Interruption, ASpanThatLostChangesNeverEndsWell) {
  // Each ending gets the DbFile itself, since the one that releases the handle must take it out of
  // its owner, or it would be released twice.
  const std::function<int16_t(DbFile&)> endings[] = {
      [](DbFile& file) { return zbendquick(file.get()); },
      [](DbFile& file) { return zbflush(file.get()); },
      [](DbFile& file) { return zbbeginquickread(file.get()); },
      [](DbFile& file) { return zbswitchfile(file.get(), "other"); },
      [](DbFile& file) { return zbreleasefile(file.release()); },
      [](DbFile& file) {
        // The search's own result is dropped; the lost changes must still show when the span ends.
        zbsetfilterw(file.get(), kTextAttribute, "=", std::u16string(100, 'x').c_str());
        findNumber(file.get(), 1);
        return zbendquick(file.get());
      },
  };
  for (const auto& end : endings) {
    for (const uint32_t records : {1, 30}) {
      // The temporary creates the file afresh and is gone at the end of the statement, before the
      // file is opened again.
      FlatDatabase(kStructure, path.narrow);
      DbFile file(zbopendatabase(nullptr, path.narrow.c_str(), 0, nullptr));
      zbbeginquickupdate(file.get());
      // 192 bytes are less than the four pages of a new file, so even a write to its last page
      // fails. The results of the saves are ignored, as the ending alone has to report the loss.
      const int status = limitedTo(3 * kPageSize, [&] {
        for (uint32_t id = 1; id <= records; ++id) saveText(file.get(), id, "some text");
        return end(file);
      });
      EXPECT_EQ(status, kIoError) << &end - endings;
    }
  }
}

TEST_F(Interruption, EveryWriterReportsAFailedWrite) {
  for (const rlim_t bytes : {0, kPageSize, 4 * kPageSize - 1})
    EXPECT_EQ(limitedTo(bytes, [&] { return FlatDatabase(kStructure, path.narrow).status; }), kIoError);

  FlatDatabase db({kVersionZb3}, path.narrow);
  saveText(db, 1, "one");
  const TestPath stream = folder.file("test.stream");
  EXPECT_EQ(limitedTo(40, [&] { return zbwritestream(db, stream.narrow.c_str()); }), kIoError);
  EXPECT_FALSE(stream.exists());
  // Written whole this time, as the import below needs a sound stream to read.
  zbwritestream(db, stream.narrow.c_str());
  // A limit of 0 stops writes but not reads, so these calls get as far as their first write.
  EXPECT_EQ(limitedTo(0, [&] { return zbreadstreamto(db, stream.narrow.c_str()); }), kIoError);
  EXPECT_EQ(limitedTo(0, [&] { return zbsetupdatevernmb(db, 1); }), kIoError);
  EXPECT_EQ(limitedTo(0, [&] { return zbupdateuserrecsizes(db); }), kIoError);
  EXPECT_EQ(limitedTo(0, [&] { return deleteNumber(db, 1); }), kIoError);
  EXPECT_EQ(limitedTo(0, [&] { return zbdeleteahm(db, findNumber(db, 1).get()); }), kIoError);
  EXPECT_EQ(limitedTo(0, [&] { return zbdeleteatt(db, asBytes("A0"), "\1\0\0", kTextAttribute); }), kIoError);
  // None of the failed calls may have changed or removed the record.
  EXPECT_EQ(textOf(db, findNumber(db, 1)), "one");
}

TEST_F(Interruption, AProcessKilledAtAnyMomentFreesTheFile) {
  for (int round = 0; round < 8; ++round) {
    FlatDatabase db(kStructure, path.narrow);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop. 7919 shares no factor with 500, so the ids (0, 419, 338
      // and so on) cover all 500 before one repeats, and later saves replace records.
      for (uint32_t i = 0;; ++i) saveText(db, i * 7919 % 500, std::string(i % 90, 'x'));
    }
    // From 10 to 31 milliseconds, so that the kill meets the child at different moments.
    usleep(10'000 + 3'000 * round);
    kill(child, SIGKILL);
    // Waits until the child is really gone; before that it could still hold its lock.
    waitpid(child, nullptr, 0);
    EXPECT_NE(zbbeginquickupdate(db), kFileLocked);
    useDamagedFile(db);
  }
}

}  // namespace
}  // namespace tervane::test

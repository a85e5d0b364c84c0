// Each allocation of the main roads fails once: the road gives -2, and what the caller holds survives.

#include <gtest/gtest.h>

#include <optional>

#include "platform/kernel.h"

#include "tests/support/allocation_failure.h"
#include "tests/support/product_dictionary.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using db::kOutOfMemory;
using db::kVersionZb3;
using db::kVersionZb4;

constexpr uint32_t kRecords = 3;

// Made before any allocation fails, since the test's own fail with them on Linux.
const struct Content {
  // Sizes grow with the id, so the three records need blocks of different lengths: names of 6, 46
  // and 86 characters, attachments of 100, 400 and 700 bytes.
  Content() {
    for (uint32_t id = 0; id < kRecords; ++id) {
      const std::string name = "duct " + std::to_string(id) + std::string(id * 40, 'x');
      names.emplace_back(name.begin(), name.end());
      attachments.emplace_back(100 + id * 300, static_cast<char>('a' + id));
    }
  }
  std::vector<Wide> names;
  std::vector<std::string> attachments;
} kContent;

// Builds record `id` as the current one without saving it, which is left to the caller's
// saveRec(). The chain stops at the first call that fails, so a false result can leave a record
// with only some of its fields set.
bool fill(CZbase& db, uint32_t id) {
  const std::string& attachment = kContent.attachments[id];
  return db.createRec("A0", id) && db.setWsz(kName, kContent.names[id].c_str()) &&
         db.setLong(kPrice, 10 * id) &&
         db.setAttachment(attachment.data(), static_cast<int32_t>(attachment.size()));
}

/// Whether `db` holds the first `count` records whole, and no other.
void expectRecords(CZbase& db, uint32_t count) {
  // Starts at -1, so a call that reports success without setting the count cannot pass for an
  // empty database.
  int32_t records = -1;
  EXPECT_TRUE(db.getNmbOfRecs(records));
  EXPECT_EQ(records, static_cast<int32_t>(count));
  for (uint32_t id = 0; id < count; ++id) {
    CWsz name;
    int32_t price = 0;
    CByteBuffer attachment;
    ASSERT_TRUE(db.fetchEqualRec("A0", id) && db.getWsz(kName, name) && db.getLong(kPrice, price) &&
                db.getAttachment(attachment))
        << id;
    EXPECT_EQ(Wide(name.wsz()), kContent.names[id]);
    EXPECT_EQ(price, static_cast<int32_t>(10 * id));
    // Comparing strings built from data and length checks the size as well as the bytes.
    EXPECT_EQ(std::string(attachment.data(), attachment.data() + attachment.dataLen()),
              kContent.attachments[id]);
  }
}

/// Creates a database file and saves the records into it, until the first failure.
struct Saving {
  // Where run() stopped, which is all that finish() needs besides `saved` and the open state of
  // the file. A step is set before the calls it covers, so it names the one that failed.
  enum Step { kOpening, kFilling, kSaving, kEnding, kDone };

  Saving(CZbDdz& dictionary, const TestPath& path, bool inSpan)
      : dictionary(dictionary), path(path), inSpan(inSpan) {}

  // Stops at the first false result and leaves `db`, `step` and `saved` as they were then, so that
  // the error can be read and finish() can go on with the same object.
  bool run() {
    if (!db.openDatabaseDdz(dictionary.handle(), path.wide.c_str(), true)) return false;
    step = kFilling;
    if (inSpan && !db.lockForUpdate()) return false;
    for (; saved < kRecords; ++saved) {
      // Set again in each round, since the round before left kSaving. Without it, a failure while
      // filling record 1 would make finish() save a half-filled record.
      step = kFilling;
      if (!fill(db, saved)) return false;
      step = kSaving;
      // The return comes before the loop's increment, so `saved` counts only records whose saving
      // succeeded and is also the id of the next one.
      if (!db.saveRec()) return false;
    }
    step = kEnding;
    if (inSpan && !db.endLock()) return false;
    step = kDone;
    return true;
  }

  /// With memory back, the caller goes on from where the failure left it.
  void finish() {
    if (step == kOpening) {
      ASSERT_TRUE(db.openDatabaseDdz(dictionary.handle(), path.wide.c_str(), true));
    }
    // `step` cannot tell whether the lock was taken, because kFilling is set before
    // lockForUpdate() is tried. The open state of the file decides instead.
    if (inSpan && !db.isFileOpen()) {
      ASSERT_TRUE(db.lockForUpdate());
    }
    // The record that could not be saved is still the current one.
    if (step == kSaving) {
      // The increment yields at least 1, so it counts the record without ever turning the
      // condition false.
      ASSERT_TRUE(db.saveRec() && ++saved);
    }
    // A record that failed while being filled is made anew from createRec() on, under the same id.
    // After a failure in kEnding `saved` is already 3, so the loop does nothing and only endLock()
    // is repeated.
    for (; saved < kRecords; ++saved) ASSERT_TRUE(fill(db, saved) && db.saveRec());
    if (inSpan) {
      ASSERT_TRUE(db.endLock());
    }
  }

  // Dictionary and path are held by reference and must outlive this object.
  CZbDdz& dictionary;
  const TestPath& path;
  bool inSpan;
  CZbase db;
  Step step = kOpening;
  uint32_t saved = 0;
};

TEST(OutOfMemory, CreatingADatabaseAndSavingRecordsLosesNothing) {
  const struct {
    int16_t version;
    bool inSpan;
  } cases[] = {{kVersionZb4, false}, {kVersionZb4, true}, {kVersionZb3, true}};
  const TempFolder folder;
  const TestPath path = folder.file("products.zb");
  for (const auto& [version, spans] : cases) {
    // A structured binding is not a variable and not every compiler lets a lambda capture one, so
    // the lambda below uses a plain copy.
    const bool inSpan = spans;
    SCOPED_TRACE(version * 10 + inSpan);
    CZbDdz dictionary;
    defineProducts(dictionary, version);
    // The test's own allocations would fail too.
    std::optional<Saving> saving;
    failEachAllocation(
        [&] {
          // Constructed within the attempt, so each attempt starts with a new database object, at
          // kOpening and with no record saved.
          saving.emplace(dictionary, path, inSpan);
          return saving->run();
        },
        [&](bool saved, bool failed) {
          // Success is accepted even if an allocation failed, but a false result needs both a
          // failed allocation and the out-of-memory error. The error is read before finish() makes
          // further calls on the same object.
          EXPECT_TRUE(saved || (failed && saving->db.getLastError() == kOutOfMemory))
              << saving->step << " " << saving->db.getLastError();
          if (!saved) saving->finish();
          // The writing object is destroyed before the file is opened again, so the records
          // checked below come from the file and not from its memory.
          saving.reset();
          CZbase reopened;
          ASSERT_TRUE(reopened.openDatabaseDdz(dictionary.handle(), path.wide.c_str(), false));
          expectRecords(reopened, kRecords);
          reopened.closeDatabase();
          // Each attempt creates the file under the same path, so the one before must be gone. It
          // is closed first, as Windows normally refuses to delete an open file.
          DeleteFileW(path.wide.c_str());
        });
  }
}

TEST(OutOfMemory, WritingAndReadingStreamsIsWholeOrFails) {
  const TempFolder folder;
  const TestPath streamFile = folder.file("products.str");
  for (const int16_t version : {kVersionZb4, kVersionZb3}) {
    SCOPED_TRACE(version);
    Products source(version);
    for (uint32_t id = 0; id < kRecords; ++id) ASSERT_TRUE(fill(source.db, id) && source.db.saveRec());
    CZbStreamBuffer whole;
    ASSERT_TRUE(source.db.writeStreamBuffer(whole));
    const std::string expected(whole.data(), whole.data() + whole.length());

    // One buffer serves all attempts, so a successful write must also give exactly the expected
    // bytes after an earlier one broke off.
    CZbStreamBuffer buffer;
    failEachAllocation([&] { return source.db.writeStreamBuffer(buffer); },
                       [&](bool written, bool failed) {
                         EXPECT_TRUE(written || (failed && source.db.getLastError() == kOutOfMemory))
                             << source.db.getLastError();
                         if (written) {
                           EXPECT_EQ(std::string(buffer.data(), buffer.data() + buffer.length()), expected);
                         }
                       });
    failEachAllocation([&] { return source.db.writeStreamFile(streamFile.wide.c_str()); },
                       [&](bool written, bool failed) {
                         EXPECT_TRUE(written || (failed && source.db.getLastError() == kOutOfMemory));
                         if (written) {
                           EXPECT_EQ(streamFile.read(), expected);
                         }
                       });
    expectRecords(source.db, kRecords);

    // Into a database that exists, the records saved before a failure stay, each whole.
    Products target(version);
    // The input is the file left by the last write above. This call returns its status directly,
    // so getLastError() is not consulted.
    failEachAllocation([&] { return zbreadstreamtow(target.db.hZb(), streamFile.wide.c_str()); },
                       [&](int16_t status, bool failed) {
                         EXPECT_TRUE(status == 0 || (failed && status == kOutOfMemory)) << status;
                         int32_t records = -1;
                         ASSERT_TRUE(target.db.getNmbOfRecs(records));
                         // Whatever the count, the records must be the first ones in id order. If
                         // two were read before the failure, they must be 0 and 1, both complete.
                         expectRecords(target.db, static_cast<uint32_t>(records));
                         // Reading the whole stream over a partial result must end with three
                         // records again, so those already there are not doubled.
                         ASSERT_EQ(zbreadstreamtow(target.db.hZb(), streamFile.wide.c_str()), 0);
                         expectRecords(target.db, kRecords);
                         // The target outlives the attempts and has to be emptied for the next
                         // one.
                         for (uint32_t id = 0; id < kRecords; ++id)
                           ASSERT_TRUE(target.db.deleteRec("A0", id));
                       });

    for (const bool fromFile : {false, true}) {
      // Unlike the target above, this one is given no dictionary and no file, and the same object
      // takes every attempt. Its records are checked only after a successful read.
      CZbase target;
      failEachAllocation(
          [&] {
            return fromFile ? target.readStreamFile(streamFile.wide.c_str()) : target.readStreamBuffer(whole);
          },
          [&](bool read, bool failed) {
            EXPECT_TRUE(read || (failed && target.getLastError() == kOutOfMemory)) << fromFile;
            if (read) expectRecords(target, kRecords);
          });
    }
  }
}

}  // namespace
}  // namespace tervane::test

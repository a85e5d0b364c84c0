// The record handles that fetches and steps make and give back, and the block kept between them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "database/engine/records/record.h"
#include "tervane/database/failure_codes.h"

namespace tervane::test {
namespace {

using db::Record;
using db::RecordPtr;

std::vector<uint8_t> bytesOf(size_t length) {
  std::vector<uint8_t> bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

/// Gives the record back as a caller of the flat functions does, and tells where its block lay.
const void* giveBack(RecordPtr record) {
  Record* held = record.release();
  db::recRelease(held);
  return held;
}

TEST(RecordHandles, TakeTheBlockGivenBackForDataOfAboutTheSameLengthOnly) {
  struct Case {
    size_t first, next;
    bool sameBlock;
  };
  for (const Case c : {Case{70, 70, true}, Case{70, 72, true}, Case{65, 70, true}, Case{70, 60, true},
                       Case{0, 0, true}, Case{70, 200, false}, Case{40, 700, false}}) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.next);
    const std::vector<uint8_t> first = bytesOf(c.first), next = bytesOf(c.next);
    const void* given = giveBack(db::recWithCopy(first));
    const RecordPtr taken = db::recWithCopy(next);
    EXPECT_EQ(taken.get() == given, c.sameBlock);
    EXPECT_TRUE(db::isRecord(taken.get()));
    ASSERT_EQ(taken->data.size(), c.next);
    EXPECT_TRUE(std::equal(next.begin(), next.end(), taken->data.begin()));
    EXPECT_EQ(taken->data.index().state, 0);
  }
}

TEST(RecordHandles, HoldAWholeCopyOfDataOfEveryLengthAboutTheSizesCopiedInPieces) {
  // The source is a block of exactly its length, so that a piece read past its end shows under the sanitizer.
  for (size_t length = 0; length <= 80; ++length) {
    SCOPED_TRACE(testing::Message() << length << " bytes");
    const std::vector<uint8_t> source = bytesOf(length);
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[length]);
    std::copy(source.begin(), source.end(), exact.get());
    const RecordPtr record = db::recWithCopy(ByteView(exact.get(), length));
    ASSERT_EQ(record->data.size(), length);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), record->data.begin()));
    // The room lies behind the handle, and the id and the members in front of it are as a new handle's.
    EXPECT_EQ(record->data.data(), reinterpret_cast<const uint8_t*>(record.get() + 1));
    EXPECT_TRUE(db::isRecord(record.get()));
    EXPECT_FALSE(record->attachment.exists());
  }
}

TEST(RecordHandles, KeepTheSizeOfTheirOwnBlockThroughCopiesAndAssignments) {
  const std::vector<uint8_t> longData = bytesOf(600), shortData = bytesOf(20);
  // A handle made without room, given the data of one with much room, still holds only its own block: the
  // next record with that much data must not be made in it.
  {
    RecordPtr plain = db::recInit();
    const RecordPtr roomy = db::recWithCopy(longData);
    ASSERT_TRUE(db::recCopy(*plain, *roomy));
    const void* given = giveBack(std::move(plain));
    const RecordPtr next = db::recWithCopy(longData);
    EXPECT_NE(next.get(), given);
    EXPECT_TRUE(std::equal(longData.begin(), longData.end(), next->data.begin()));
  }
  {
    const RecordPtr roomy = db::recWithCopy(longData);
    const void* given = giveBack(db::recCopyConstruct(*roomy));
    EXPECT_NE(db::recWithCopy(longData).get(), given);
  }
  // One with room keeps what it was made with when it takes a short record's bytes.
  {
    RecordPtr roomy = db::recWithCopy(longData);
    const RecordPtr small = db::recWithCopy(shortData);
    ASSERT_TRUE(db::recCopy(*roomy, *small));
    EXPECT_EQ(roomy->data.size(), shortData.size());
    const void* given = giveBack(std::move(roomy));
    EXPECT_EQ(db::recWithCopy(longData).get(), given);
  }
}

TEST(RecordHandles, GiveBackTheBlockTheyWereMadeInWhateverTheirDataBecameAndWhereverReleased) {
  const std::vector<uint8_t> longData = bytesOf(600), shortData = bytesOf(20);
  // Data grown past the room moves to a block of its own; the handle's block stays as small as it was made.
  {
    RecordPtr grown = db::recWithCopy(shortData);
    ASSERT_EQ(db::recSetData(*grown, longData), db::kOk);
    const void* given = giveBack(std::move(grown));
    const RecordPtr next = db::recWithCopy(longData);
    EXPECT_NE(next.get(), given);
    EXPECT_TRUE(std::equal(longData.begin(), longData.end(), next->data.begin()));
  }
  // A handle given back on another thread, and a stale one, which is refused.
  {
    Record* held = db::recWithCopy(longData).release();
    std::thread([held] { db::recRelease(held); }).join();
    EXPECT_FALSE(db::isRecord(held));
    db::recRelease(held);
    const RecordPtr next = db::recWithCopy(longData);
    EXPECT_EQ(next.get(), held);
    EXPECT_TRUE(std::equal(longData.begin(), longData.end(), next->data.begin()));
  }
}

}  // namespace
}  // namespace tervane::test

// Attributes, ids, filters and streams through the flat interface.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tervane/database/engine.h"
#include "tervane/database/failure_codes.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using namespace db;
using i16 = int16_t;
using u8 = uint8_t;

// `kUser` has no item size of its own: until a test registers one, `zb4insertatt()` refuses it
// with kBadItemSize, and `zb4insertbin()` has to be given a size.
constexpr int16_t kByte = 1000, kShort = 1100, kLong = 1200, kDate = 1250, kFloat = 1300, kDouble = 1400,
                  kPoint = 1450, kUser = 1600;
const uint8_t* const kClass = asBytes("A0");

// In a record block, a positive id stands before a single value and a negated one before a count:
// `-kLong, 2, 7, 8` is two longs, while one long would be `kLong, 7`. Text keeps its positive id
// and is followed by its length in bytes. `kUser` is not registered in this database, so its item
// carries its size, 3, as a 16-bit number.
const std::string kStream304 =
    kHeader304 + block(14, bytesOf(kTextAttribute, u8{cs_utf8})) +
    block(12, bytesOf("A0", 1, kTextAttribute, 2, "\xC3\xA4", i16{-kLong}, 2, 7, 8)) +
    block(13, std::string(200, 'a')) + block(12, bytesOf("A0", 2)) +
    block(12, bytesOf("B0", 1, kUser, i16{3}, "xyz")) + block(9998);
// Here the record starts with its own length: 2 bytes for the length, 2 for the class, 8 for the
// padded id, 2 + 3 for `kUser`, and 2 + 2 + 8 for the two longs make 29. The `kUser` item has no
// size, because block 11 gives it for the whole stream. The charset block comes after the records
// and block 9999, not before them as in `kStream304`.
const std::string kStream300 =
    kHeader300 + block(11, bytesOf(kUser, i16{3})) +
    block(12, bytesOf(i16{29}, "A0one     ", kUser, "xyz", i16{-kLong}, i16{2}, 7, 8)) + block(13, "att") +
    block(9999) + block(14, bytesOf(kTextAttribute, u8{cs_greek})) + block(9998);

TEST(FlatAttributes, AreStoredAsTheLayoutSays) {
  const int32_t longs[] = {7, 8, 9};
  FlatDatabase zb4;
  zb4.dictionary.registerCharsetId(kTextAttribute, cs_utf8);
  // The literal's own terminator supplies the fourth byte, so the id is the 32-bit number 1.
  const Rec rec = textRecord(zb4, "A0", "\1\0\0", "replaced in place");
  zb4insertatt(zb4, rec.get(), kDouble, longs, 1);
  zb4insertatt(zb4, rec.get(), kLong, longs, 1);
  // The second insert replaces the first, so the stream holds one item of two longs, not two
  // items.
  zb4insertatt(zb4, rec.get(), kLong, longs, 2);
  // cs_byddz takes the charset registered for the attribute, here UTF-8, which turns the one
  // character into the bytes C3 A4. The new text keeps the place of the old one, ahead of `kLong`.
  zb4insertwsz(zb4, rec.get(), kTextAttribute, WIDE("\u00E4"), cs_byddz);
  // A count of 0 removes the attribute, and a null value is accepted with it. With a count of 1
  // the same null is refused, as the next test shows.
  EXPECT_EQ(zb4insertatt(zb4, rec.get(), kDouble, nullptr, 0), kOk);
  zbsaverecwithahm(zb4, rec.get(), std::string(200, 'a').data(), 200);
  // An empty text stores no attribute: the expected block of record 2 holds just its class and id.
  saveText(zb4, 2, "");
  const Rec user = textRecord(zb4, "B0", "\1\0\0", "");
  zb4insertbin(zb4, user.get(), kUser, "xyz", 1, 3);
  zbsaverec(zb4, user.get());
  EXPECT_EQ(streamOf(zb4), kStream304);

  FlatDatabase zb3({kVersionZb3, 128, kIdKindText});
  zb3.dictionary.registerDataType(kUser, 3, 0, false);
  // The expected stream has no entry for 1501, so a registration as cs_ansi leaves no trace there,
  // while the Greek one does.
  zb3.dictionary.registerCharsetId(1501, cs_ansi);
  zb3.dictionary.registerCharsetId(kTextAttribute, cs_greek);
  const Rec old = textRecord(zb3, "A0", "one", "");
  zbase_record_handletype* handle = old.get();
  zbinsertwsz(zb3, &handle, kTextAttribute, WIDE("removed"), cs_ansi);
  zbinsertatt(zb3, &handle, kUser, "xyz", 1);
  zbinsertatt(zb3, &handle, kLong, longs, 2);
  zbremoveatt(zb3, &handle, kTextAttribute);
  zbsaverecwithahm(zb3, handle, "att", 3);
  EXPECT_EQ(streamOf(zb3), kStream300);
}

// One record goes through every refusal and is compared with a copy made beforehand, so a call
// that changes the record before it finds the fault would be noticed at the end.
TEST(FlatAttributes, RefusedValuesLeaveTheRecordAlone) {
  FlatDatabase db({kVersionZb3});
  const Rec rec = textRecord(db, "A0", "1234", "text");
  const Rec before(zbcopyrec(rec.get()));
  const std::string big(40000, 'x');
  EXPECT_EQ(zb4insertbin(db, rec.get(), kLong, big.data(), 1, 8), kBadItemSize);
  EXPECT_EQ(zb4insertbin(db, rec.get(), kUser, big.data(), 1, 8), kBadItemSize);
  EXPECT_EQ(zb4insertatt(db, rec.get(), kUser, big.data(), 1), kBadItemSize);
  EXPECT_EQ(zb4insertbin(db, rec.get(), kLong, big.data(), 1, 0), kUnclassified);
  EXPECT_EQ(zb4insertatt(db, rec.get(), kByte, big.data(), 32001), kTooManyItems);
  // This count passes the limit on items and fails on the size of the whole record. One byte
  // fewer, 31988, is accepted at the end of the test, which pins the limit from both sides.
  EXPECT_EQ(zb4insertatt(db, rec.get(), kByte, big.data(), 31989), kBadRecordSize);
  EXPECT_EQ(zb4insertatt(FlatDatabase(), rec.get(), kDouble, nullptr, 1), kNullAttribute);
  EXPECT_EQ(zb4insertwsz(db, rec.get(), kLong, WIDE("text"), cs_ansi), kNotAString);
  EXPECT_EQ(zb4insertatt(db, nullptr, kLong, big.data(), 1), kRecordNotInitialized);
  // Both handles are null here, and the code names the file, so the file handle has to be checked
  // before the record.
  EXPECT_EQ(zb4insertatt(nullptr, nullptr, kLong, big.data(), 1), kBadFileHandle);
  // A valid handle of another kind must be recognised as not being a record, not read as one.
  EXPECT_EQ(zbsaverec(db, reinterpret_cast<zbase_record_handletype*>(zbgethddz(db))), kBadRecord);
  // The lambda ends the life of `failure` before the result is compared, so the checks that follow
  // can allocate again.
  const int16_t starved = [&] {
    const AllocationFailure failure;
    return zb4insertatt(db, rec.get(), kTextAttribute, big.data(), 1000);
  }();
  EXPECT_EQ(starved, kOutOfMemory);
  EXPECT_TRUE(zbequalrecs(rec.get(), before.get()));
  EXPECT_EQ(zb4insertatt(db, rec.get(), kByte, big.data(), 31988), kOk);
  // Shows that the comparison above can tell a changed record from the copy, so its success means
  // something.
  EXPECT_FALSE(zbequalrecs(rec.get(), before.get()));
}

TEST(FlatAttributes, AreCopiedAsFarAsTheyFit) {
  FlatDatabase db;
  const int32_t longs[] = {1, 2, 3, 4};
  const Rec rec = textRecord(db, "A0", "1234", "0123456789");
  zb4insertatt(db, rec.get(), kLong, longs, 4);
  // Gives the count and the whole buffer. The '#' filling shows which bytes the call left
  // untouched, and the -1 shows a count that was not set.
  const auto copied = [&](int16_t attId, int16_t size) {
    std::string buffer(10, '#');
    int16_t count = -1;
    const bool found = zbcopyatt(db, rec.get(), attId, &count, buffer.data(), size) != nullptr;
    return (found ? std::to_string(count) : "none") + ":" + buffer;
  };
  // Text gives up one byte of the size to its terminator: 5 bytes take "0123" and a zero. With
  // size 0 the attribute is still found, but nothing is written, not even the terminator.
  EXPECT_EQ(copied(kTextAttribute, 5), bytesOf("4:0123", u8{0}, "#####"));
  EXPECT_EQ(copied(kTextAttribute, 0), "0:##########");
  // Only whole items are copied: 10 bytes hold two longs of 4 bytes, and the last 2 bytes stay as
  // they were.
  EXPECT_EQ(copied(kLong, 10), bytesOf("2:", 1, 2, "##"));
  // An attribute that is missing clears as much of the buffer as the size covers, 8 bytes here.
  EXPECT_EQ(copied(kDouble, 8), bytesOf("none:", 0, 0, "##"));

  WideChar wide[4];
  // The size is in bytes, not characters: the array has room for three characters and the
  // terminator.
  EXPECT_EQ(std::basic_string(zbcopywsz(db, rec.get(), kTextAttribute, wide, sizeof wide, 0)), WIDE("012"));
  // A failed call also has to leave an empty string in the buffer, for callers that read it
  // without looking at the result.
  EXPECT_FALSE(zbcopywsz(db, rec.get(), kLong, wide, sizeof wide, 0) || wide[0]);
  // With no buffer the call returns a block of its own. Ten characters and a terminator of 2 bytes
  // each make 22, so the last digit starts at byte 18. Together with the terminator it reads as
  // the 32-bit number '9'.
  EXPECT_EQ(takeBlock(zbcopywsz(db, rec.get(), kTextAttribute, nullptr, 0, 0), 22).substr(18),
            bytesOf(int{'9'}));

  int16_t attId = 0;
  int16_t count = 0;
  EXPECT_EQ(takeBlock(zbcopyfirstatt(db, rec.get(), &attId, &count, nullptr, 0), 11),
            bytesOf("0123456789", u8{0}));
  // `attId` is both input and output: the call goes on from the attribute it names and stores the
  // next one there. The caller must therefore pass it back unchanged between calls.
  EXPECT_EQ(takeBlock(zbcopynextatt(db, rec.get(), &attId, &count, nullptr, 0), 16), bytesOf(longs));
  EXPECT_EQ(std::pair(attId, count), std::pair(kLong, i16{4}));
  // The end of the walk gives null and sets both the id and the count to 0.
  EXPECT_FALSE(zbcopynextatt(db, rec.get(), &attId, &count, nullptr, 0) || attId || count);
}

TEST(FlatAttributes, AreFoundAsTheyAreWalked) {
  // Looking an attribute up takes a shorter way through the items before it than walking them does.
  const std::string values(64, '\x7F');
  // Single and repeated items of different sizes are mixed, so a lookup that misjudges the length
  // of one item goes astray on those behind it.
  const std::pair<int16_t, int32_t> items[] = {{kByte, 3}, {1100, 1},    {1150, 2},   {kLong, 2}, {kDate, 1},
                                               {1300, 1},  {kDouble, 1}, {kPoint, 1}, {1550, 5},  {kUser, 2},
                                               {2200, 1},  {ty_long, 2}, {ty_byte, 1}};
  for (const Structure structure : {Structure{}, Structure{kVersionZb3, 128, kIdKindText}}) {
    FlatDatabase db(structure);
    db.dictionary.registerDataType(kUser, 3, 0, false);
    const Rec rec = textRecord(db, "A0", "1234", "text");
    for (const auto& [attId, count] : items) zb4insertatt(db, rec.get(), attId, values.data(), count);

    const auto copied = [](int32_t count, const std::string& buffer) {
      return std::to_string(count) + buffer;
    };
    std::string walked(64, '#');
    int16_t attId = 0;
    int32_t count = 0;
    int seen = 0;
    for (void* found = zb4copyfirstatt(db, rec.get(), &attId, &count, walked.data(), 64); found != nullptr;
         found = zb4copynextatt(db, rec.get(), &attId, &count, walked.data(), 64), ++seen) {
      // Both buffers start out filled with '#', so the comparison covers the bytes written and
      // those left alone. `walked` is filled again after each step, or the rest of a longer value
      // would still be in it.
      std::string looked(64, '#');
      int32_t lookedCount = -1;
      EXPECT_NE(zb4copyatt(db, rec.get(), attId, &lookedCount, looked.data(), 64), nullptr) << attId;
      EXPECT_EQ(copied(lookedCount, looked), copied(count, walked)) << attId;
      walked.assign(64, '#');
    }
    // The text that `textRecord()` puts in counts as one more item. As the inserts above are not
    // checked one by one, this also shows that all of them were accepted.
    EXPECT_EQ(seen, std::ssize(items) + 1);
    // No item has this id, so the lookup has to pass over all of them and stop at the end of the
    // record.
    EXPECT_EQ(zb4copyatt(db, rec.get(), 1700, &count, walked.data(), 64), nullptr);
  }
}

TEST(FlatAttributes, ChangeInTheFile) {
  FlatDatabase db;
  const uint32_t id = 1, missing = 2;
  int32_t value = 42;
  saveText(db, id, "text", "attachment");
  EXPECT_EQ(zbsaveatt(db, kClass, &id, kLong, &value, 1), kOk);
  // Saving to a record that does not exist reports success but creates nothing: the final stream
  // has no record 2.
  EXPECT_EQ(zbsaveatt(db, kClass, &missing, kLong, &value, 1), kOk);
  EXPECT_EQ(zbsaveatt(db, kClass, &id, kUser, &value, 1), kOutOfMemory);
  EXPECT_EQ(zbdeleteatt(db, kClass, &id, kTextAttribute), kOk);
  EXPECT_FALSE(zbfindatt(db, kClass, &id, kTextAttribute, nullptr, nullptr, 0));
  // Saving and deleting attributes rewrites the stored record, and the attachment must come
  // through that.
  EXPECT_EQ(attachmentOf(db, findNumber(db, id)), "attachment");
  // The handle just names the record by class and id. Its text must not reach the file, which the
  // stream below confirms.
  EXPECT_EQ(zbdeleteahm(db, textRecord(db, "A0", &id, "not saved").get()), kOk);
  EXPECT_EQ(streamOf(db), kHeader304 + block(12, bytesOf("A0", id, kLong, value)) + block(9998));
}

TEST(FlatAttributes, ChangeOnAFetchedRecordAsOnANewOne) {
  // A fetched record's items start out in its handle's own block, sized to them; changes move them out.
  FlatDatabase db;
  const uint32_t id = 1;
  const int32_t longs[] = {7, 8, 9};
  const std::string longText(300, 'x');
  saveText(db, id, "short");
  const Rec fetched = findNumber(db, id);
  const Rec built = textRecord(db, "A0", &id, "short");
  ASSERT_TRUE(fetched);
  EXPECT_TRUE(zbequalrecs(fetched.get(), built.get()));
  // Made before the first change, so this copies a record whose items still lie in the handle's
  // own block. The copy further down is made after they have moved.
  EXPECT_TRUE(zbequalrecs(Rec(zbcopyrec(fetched.get())).get(), built.get()));

  // Applies one change to both records and compares them at once, so a difference shows at the
  // step that caused it. The changes add up, and each call starts from the state the one before
  // left.
  const auto sameOnBoth = [&](const auto& change) {
    for (zbase_record_handletype* rec : {fetched.get(), built.get()}) change(rec);
    EXPECT_TRUE(zbequalrecs(fetched.get(), built.get()));
  };
  sameOnBoth([&](zbase_record_handletype* rec) { zb4insertatt(db, rec, kLong, longs, 1); });
  sameOnBoth(
      [&](zbase_record_handletype* rec) { zb4insertatt(db, rec, kTextAttribute, longText.data(), 300); });
  sameOnBoth([&](zbase_record_handletype* rec) { zb4removeatt(db, rec, kLong); });
  sameOnBoth([&](zbase_record_handletype* rec) { zb4insertatt(db, rec, kLong, longs, 3); });
  sameOnBoth([&](zbase_record_handletype* rec) { zb4insertatt(db, rec, kTextAttribute, "s", 1); });

  const Rec copy(zbcopyrec(fetched.get()));
  EXPECT_TRUE(zbequalrecs(copy.get(), built.get()));
  EXPECT_EQ(zbsaverec(db, fetched.get()), kOk);
  EXPECT_TRUE(zbequalrecs(findNumber(db, id).get(), built.get()));
  // The text was replaced twice and kept its place, while `kLong` was removed and inserted again,
  // which puts it at the end.
  EXPECT_EQ(streamOf(db), kHeader304 +
                              block(12, bytesOf("A0", id, kTextAttribute, 1, "s", i16{-kLong}, 3, 7, 8, 9)) +
                              block(9998));
}

/// Whether zb4copyatt() finds `attId`, the count it gives and what it leaves in `buf`, told `size`.
std::string readInto(zbase_file_handletype* file, zbase_record_handletype* rec, i16 attId, int32_t size,
                     std::string buf) {
  // The -1 shows up in the result if the call leaves the count unset.
  int32_t count = -1;
  const bool found = zb4copyatt(file, rec, attId, &count, buf.data(), size) != nullptr;
  return std::to_string(found) + " " + std::to_string(count) + " " + buf + ";";
}

/// The values and counts that zb4copyatt() gives of `ids`, into buffers that take them and into short ones.
std::string valuesOf(zbase_file_handletype* file, zbase_record_handletype* rec,
                     std::initializer_list<i16> ids) {
  std::string values;
  for (const i16 attId : ids)
    for (const int32_t size : {64, 3}) values += readInto(file, rec, attId, size, std::string(64, '\0'));
  return values;
}

TEST(FlatAttributes, ReadAsChangedOnAFetchedRecord) {
  // A fetched record notes where its first items lie for its reads; every change must leave them reading
  // what a record built with the same changes reads.
  FlatDatabase db;
  const uint32_t id = 3;
  const double value = 2.5;
  const int32_t longs[] = {7, 8, 9};
  // `stored` is saved and then kept as the built record against which the fetched one is measured.
  const Rec stored = textRecord(db, "A0", &id, "short");
  zb4insertatt(db, stored.get(), kLong, longs, 1);
  zb4insertatt(db, stored.get(), kDouble, &value, 1);
  ASSERT_EQ(zbsaverec(db, stored.get()), kOk);
  const Rec fetched = findNumber(db, id);
  ASSERT_TRUE(fetched);
  // `kByte` is missing at first and inserted by a later change, so reads of an attribute that was
  // not there when the record was fetched are compared too.
  const auto read = [&](zbase_record_handletype* rec) {
    return valuesOf(db, rec, {kTextAttribute, kLong, kDouble, kByte});
  };
  EXPECT_EQ(read(fetched.get()), read(stored.get()));
  const std::vector<std::function<void(zbase_record_handletype*)>> changes = {
      [&](zbase_record_handletype* rec) { zb4insertatt(db, rec, kTextAttribute, "SHORT", 5); },  // in place
      [&](zbase_record_handletype* rec) { zb4insertatt(db, rec, kLong, longs + 1, 1); },
      [&](zbase_record_handletype* rec) { zb4insertatt(db, rec, kTextAttribute, "a longer text", 13); },
      [&](zbase_record_handletype* rec) { zb4removeatt(db, rec, kTextAttribute); },
      [&](zbase_record_handletype* rec) { zb4insertatt(db, rec, kLong, longs, 3); },
      [&](zbase_record_handletype* rec) { zb4insertatt(db, rec, kByte, "b", 1); },
      [&](zbase_record_handletype* rec) { zbresetrec(db, rec); },
  };
  for (size_t change = 0; change < changes.size(); ++change) {
    // The copy is made anew before each change, while the other two records keep all earlier
    // changes. Each change is thus also tried on a fresh copy of the fetched record, the first
    // time on a copy of one that is still unchanged.
    const Rec copy(zbcopyrec(fetched.get()));
    for (zbase_record_handletype* rec : {fetched.get(), stored.get(), copy.get()}) changes[change](rec);
    EXPECT_EQ(read(fetched.get()), read(stored.get())) << "change " << change;
    EXPECT_EQ(read(copy.get()), read(stored.get())) << "change " << change;
  }
}

TEST(FlatAttributes, ReadOfAFetchedRecordGivesValuesOfEveryLengthAsABuiltOne) {
  // A fetched record's reads copy short values in pieces of a few fixed sizes, and a built one's whole: both
  // must give the same for every length, into buffers a little short, exact and a little long.
  std::string letters, digits;
  // Neighbouring characters differ, so a piece copied from or to the wrong offset shows in the
  // result.
  for (int i = 0; i < 70; ++i) {
    letters += static_cast<char>('a' + i % 26);
    digits += static_cast<char>('0' + i % 10);
  }
  for (const Structure structure : {Structure{kVersionZb4, 512}, Structure{kVersionZb3, 512}}) {
    FlatDatabase db(structure);
    // The length also serves as the record's id, so each length gets a record of its own.
    for (uint32_t length = 1; length <= letters.size(); ++length) {
      const Rec built = textRecord(db, "A0", &length, letters.substr(0, length));
      zb4insertatt(db, built.get(), kByte, digits.data(), static_cast<int32_t>(length));
      ASSERT_EQ(zbsaverec(db, built.get()), kOk);
      const Rec fetched = findNumber(db, length);
      const auto read = [&](zbase_record_handletype* rec) {
        std::string values;
        for (const i16 attId : {kTextAttribute, kByte}) {
          // The exact fit differs between the two attributes: bytes need `length`, but text needs
          // `length + 1` because of its terminator. For length 1 the smallest size is 0. The
          // buffer of 80 is larger than any size told, so writing too far shows as lost '#'.
          for (const int32_t size : {length - 1, length, length + 1})
            values += readInto(db, rec, attId, size, std::string(80, '#'));
        }
        return values;
      };
      EXPECT_EQ(read(fetched.get()), read(built.get())) << structure.version << " length " << length;
    }
  }
}

TEST(FlatAttributes, ReadOfAFetchedRecordGivesEitherFormOfAnIdIntoAnyBufferAsABuiltOne) {
  // The noted items of a fetched record are read in place: every kind of value, asked for by either form of
  // its id, must come into buffers of every size as from a built record, whose reads walk the items.
  const int32_t longs[] = {7, 8, 9};
  const double point[] = {1.5, -2, 3};
  const uint8_t byte = 0xAB;
  const int16_t shorts[] = {-3, 4, 5};
  const float floats[] = {0.25f, 6};
  for (const Structure structure : {Structure{kVersionZb4, 512}, Structure{kVersionZb3, 512}}) {
    FlatDatabase db(structure);
    // Each entry pairs the ids to read with the changes that build the record. The text comes
    // first in the first record, is missing from the second and last in the third, so items are
    // found at different places.
    std::vector<std::pair<std::vector<i16>, std::function<void(zbase_record_handletype*)>>> records = {
        {{kTextAttribute, kLong, kDouble},
         [&](zbase_record_handletype* rec) {
           zb4insertatt(db, rec, kLong, longs, 3);
           zb4insertatt(db, rec, kDouble, point, 1);
         }},
        {{kPoint, kByte, kDate},
         [&](zbase_record_handletype* rec) {
           zb4removeatt(db, rec, kTextAttribute);
           // A point takes 12 bytes, so just the first half of `point` is stored. The bytes need
           // not make sensible coordinates, since they are merely compared.
           zb4insertatt(db, rec, kPoint, point, 1);
           zb4insertatt(db, rec, kByte, &byte, 1);
           zb4insertatt(db, rec, kDate, longs, 1);
         }},
        {{kShort, kFloat, kTextAttribute},
         [&](zbase_record_handletype* rec) {
           zb4removeatt(db, rec, kTextAttribute);
           zb4insertatt(db, rec, kShort, shorts, 3);
           zb4insertatt(db, rec, kFloat, floats, 1);
           zb4insertatt(db, rec, kTextAttribute, "t", 1);
         }},
    };
    for (uint32_t id = 1; id <= records.size(); ++id) {
      const std::vector<i16>& ids = records[id - 1].first;
      const Rec built = textRecord(db, "A0", &id, "a text");
      records[id - 1].second(built.get());
      ASSERT_EQ(zbsaverec(db, built.get()), kOk);
      const Rec fetched = findNumber(db, id);
      ASSERT_TRUE(fetched);
      const auto read = [&](zbase_record_handletype* rec) {
        std::string values;
        for (const i16 attId : ids) {
          // Negating promotes to int, so the cast is needed to give both entries of the list the
          // same type.
          for (const i16 form : {attId, static_cast<i16>(-attId)}) {
            // The sizes lie around the ends of the values: 13 and 12 for a point or three longs, 9
            // to 7 for a double, 5 to 3 for a single long or float. Then come 0 and a negative
            // size, which both records must treat alike.
            for (const int32_t size : {64, 13, 12, 9, 8, 7, 5, 4, 3, 1, 0, -1})
              values += readInto(db, rec, form, size, std::string(64, '#'));
          }
        }
        return values;
      };
      EXPECT_EQ(read(fetched.get()), read(built.get())) << structure.version << " record " << id;
    }
  }
}

TEST(FlatAttributes, ReadOneFetchedRecordFromManyThreadsAtOnce) {
  // Reads only read the record, its note of where the items lie included.
  FlatDatabase db;
  const uint32_t id = 4;
  const double value = 0.25;
  const int32_t longs[] = {5, 6};
  const Rec stored = textRecord(db, "A0", &id, "shared");
  zb4insertatt(db, stored.get(), kLong, longs, 2);
  zb4insertatt(db, stored.get(), kDouble, &value, 1);
  ASSERT_EQ(zbsaverec(db, stored.get()), kOk);
  const Rec fetched = findNumber(db, id);
  // Worked out before the threads start and from the built record, so the threads share just this
  // constant string and the fetched record.
  const std::string expected = valuesOf(db, stored.get(), {kTextAttribute, kLong, kDouble});
  std::vector<std::thread> readers;
  // Each thread counts in an element of its own, so the counters need no lock. The vector has its
  // full size before the first thread starts, as growing it would move the elements the threads
  // refer to.
  std::vector<int> mismatches(4, 0);
  for (int& misses : mismatches)
    readers.emplace_back([&] {
      for (int round = 0; round < 2000; ++round)
        misses += valuesOf(db, fetched.get(), {kTextAttribute, kLong, kDouble}) != expected;
    });
  // The counters may be read only after every thread has been joined.
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST(FlatAttributes, ChangeOnAFetchedRecordIsWholeOrNoneWhenMemoryRunsOut) {
  // The change moves the items out of the handle's own block; a failure there leaves them as fetched.
  FlatDatabase db;
  const uint32_t id = 1;
  const std::string longText(300, 'x');
  saveText(db, id, "short");
  const Rec stored = textRecord(db, "A0", &id, "short");
  const Rec changed = textRecord(db, "A0", &id, "short");
  ASSERT_EQ(zb4insertatt(db, changed.get(), kTextAttribute, longText.data(), 300), kOk);
  // Carries the record out together with the code, so that the check can look at the record after
  // the failed change and not just at the result.
  struct Outcome {
    Rec rec;
    int16_t code = 1;
  };
  failEachAllocation(
      [&] {
        Outcome outcome{findNumber(db, id)};
        if (outcome.rec)
          outcome.code = zb4insertatt(db, outcome.rec.get(), kTextAttribute, longText.data(), 300);
        return outcome;
      },
      [&](const Outcome& outcome, bool failed) {
        // The allocation that failed may belong to the fetch itself. Then there is no record to
        // compare, but the failure must have been a forced one.
        if (!outcome.rec) {
          EXPECT_TRUE(failed);
          return;
        }
        EXPECT_EQ(outcome.code, failed ? kOutOfMemory : kOk);
        // Holds for every point of failure: the record equals `changed` after success and `stored`
        // otherwise, with nothing in between.
        EXPECT_TRUE(zbequalrecs(outcome.rec.get(), (outcome.code == kOk ? changed : stored).get()));
      });

  // Fetched outside the action, so that the failures hit the allocations of the copy alone.
  const Rec fetched = findNumber(db, id);
  failEachAllocation([&] { return Rec(zbcopyrec(fetched.get())); },
                     [&](const Rec& copy, bool failed) {
                       EXPECT_EQ(copy == nullptr, failed);
                       EXPECT_TRUE(!copy || zbequalrecs(copy.get(), stored.get()));
                     });
  EXPECT_TRUE(zbequalrecs(fetched.get(), stored.get()));
}

TEST(FlatIds, GoBetweenTextAndRawForm) {
  // Numbers lose the blanks around them and are printed as signed: 4294967280 is 2^32 - 16 and
  // comes back as -16. Text ids in a `kVersionZb3` database are filled with blanks to 8 bytes or
  // cut there, and printed without the filling. In a `kVersionZb4` one they end with a zero, and
  // blanks inside are kept.
  const struct {
    Structure structure;
    const char* given;
    std::string raw;
    const char* printed;
  } cases[] = {
      {{}, " 17 ", bytesOf(17), "17"},
      {{}, "4294967280", bytesOf(-16), "-16"},
      {{kVersionZb3, 128, kIdKindText}, "ab", "ab      ", "ab"},
      {{kVersionZb3, 128, kIdKindText}, "0123456789", "01234567", "01234567"},
      {{kVersionZb4, 128, kIdKindText}, "a b", bytesOf("a b", u8{0}), "a b"},
  };
  for (const auto& [structure, given, raw, printed] : cases) {
    FlatDatabase db(structure);
    // Has exactly the size of the raw form, so the conversion has no spare byte to write to.
    std::vector<char> exact(raw.size());
    char text[251];
    EXPECT_EQ(zbobjIDfromsz(db, exact.data(), given), kOk);
    EXPECT_EQ(std::string(exact.begin(), exact.end()), raw);
    zbobjIDtosz(db, exact.data(), text);
    EXPECT_STREQ(text, printed);
    zbgetobjIDsz(db, Rec(zbcreaterec(db, kClass, exact.data())).get(), text, sizeof text);
    EXPECT_STREQ(text, printed);
  }
  // Text that is no number, an empty text and 2^32, one more than 32 bits hold, are refused alike.
  uint32_t number = 0;
  for (const char* text : {"xy", "", "4294967296"})
    EXPECT_EQ(zbobjIDfromsz(FlatDatabase(), &number, text), kTypeConflict);

  FlatDatabase db({kVersionZb4, 1024, kIdKindText});
  const Rec rec(zbcreaterec(db, kClass, "old"));
  // The id is cut to 250 characters, and blanks and tabs at its end do not count, nor does the
  // blank in the class. The search below therefore finds the record by "B" and 250 letters
  // followed by a tab and a blank.
  zbsetID(db, rec.get(), asBytes("B "), (std::string(260, 'i') + "  ").c_str());
  EXPECT_EQ(zbsaverec(db, rec.get()), kOk);
  EXPECT_TRUE(zbexistrec(db, asBytes("B"), (std::string(250, 'i') + "\t ").c_str()));
  EXPECT_TRUE(zbismember(db, rec.get(), asBytes("B")) && !zbismember(db, rec.get(), kClass));
  EXPECT_EQ(zbgetobjIDdw(db, rec.get(), &number), -1);
}

// Each id is replaced by a shorter or smaller one, so that leftovers would show. Of 4000000000,
// which is EE6B2800 in hexadecimal, any of the upper three bytes left behind would spoil the 17.
TEST(FlatIds, SetAnewKeepNothingOfTheIdBefore) {
  const std::string longText(250, 'w');
  const struct {
    Structure structure;
    std::string before, after;
  } cases[] = {
      {{kVersionZb4, 1024, kIdKindText}, longText, "ab"},
      {{kVersionZb3, 128, kIdKindText}, "01234567", "ab"},
      {{}, bytesOf(4'000'000'000u), bytesOf(17)},
  };
  for (const auto& [structure, before, after] : cases) {
    FlatDatabase db(structure);
    for (const uint8_t* classId : {kClass, static_cast<const uint8_t*>(nullptr)}) {
      const Rec rec(zbcreaterec(db, asBytes("B1"), before.c_str()));
      ASSERT_EQ(zbsetID(db, rec.get(), classId, after.c_str()), kOk);
      // A null class is set like any other and does not mean "keep the old one": the record must
      // equal one created without a class, and differ from one in B1.
      EXPECT_TRUE(zbequalrecs(rec.get(), Rec(zbcreaterec(db, classId, after.c_str())).get()));
      EXPECT_FALSE(zbequalrecs(rec.get(), Rec(zbcreaterec(db, asBytes("B1"), after.c_str())).get()));
      char text[251];
      zbgetobjIDsz(db, rec.get(), text, sizeof text);
      EXPECT_STREQ(text, structure.idKind == kIdKindText ? "ab" : "17");
      // The rest saves the record and looks it up by class, so it is done for the record that has
      // one.
      if (classId == nullptr) continue;
      ASSERT_EQ(zbsaverec(db, rec.get()), kOk);
      EXPECT_TRUE(zbexistrec(db, kClass, after.c_str()));
      EXPECT_FALSE(zbexistrec(db, kClass, before.c_str()) || zbexistrec(db, asBytes("B1"), before.c_str()));
      const Rec found(zbfindrec(db, kClass, after.c_str(), 0));
      EXPECT_TRUE(found && zbequalrecs(found.get(), rec.get()));
    }
  }
}

// Four records with ids 1 to 4, all of class A0, whose attributes overlap just enough for each
// filter to pick out a different set. Tests set filters on `db` and compare the ids that
// `passing()` collects.
class FlatFilters : public testing::Test {
 protected:
  FlatFilters() {
    db.dictionary.registerDataType(kUser, 4, ty_fixedtext, false);
    db.dictionary.registerDataType(1601, 4, ty_block, false);
    const char* const texts[] = {"ab", "xAB\xE4", "b", ""};
    // The records have to exist before `set()` is called, since `zbsaveatt()` reports success for
    // a missing one without storing anything. Record 4 gets an empty text and so has no text
    // attribute.
    for (uint32_t id = 1; id <= 4; ++id) saveText(db, id, texts[id - 1]);
    set(1, kLong, 1, bytesOf(2'000'000'000));
    set(2, kLong, 2, bytesOf(-5, 10));
    set(1, kByte, 1, bytesOf(u8{200}));
    set(1, kDate, 1, bytesOf(u8{31}, u8{12}, i16{1999}));
    set(2, kDate, 1, bytesOf(u8{1}, u8{1}, i16{2000}));
    set(3, kDouble, 1, bytesOf(2.5));
    set(1, kPoint, 1, bytesOf(1.f, 2.f, 3.f));
    set(2, kPoint, 2, bytesOf(3.f, 0.f, 0.f, 0.f, 0.f, 9.f));
    set(4, kUser, 2, bytesOf("ab  cd", i16{0}));
  }

  // `values` holds the raw bytes of all `count` items one after the other. The length of the
  // string is not passed on, so it must match the count.
  void set(uint32_t id, int16_t attId, int32_t count, const std::string& values) {
    EXPECT_EQ(zbsaveatt(db, kClass, &id, attId, values.data(), count), kOk);
  }

  /// The ids that pass, which must be the same in both directions.
  static std::string passing(zbase_file_handletype* file) {
    std::string forwards, backwards;
    char id[12];
    // Asking for the id also ends the loop: once the walk returns no record, the call does not
    // give kOk. The null passed to `zbnextrec()` makes it go on from the file's current position.
    for (Rec rec(zbfirstrec(file)); zbgetobjIDsz(file, rec.get(), id, 12) == kOk;
         rec.reset(zbnextrec(file, nullptr)))
      forwards += id;
    // Walks the members of one class, where the first loop walks all records. Both give the same
    // ids because the records in these tests all belong to A0.
    for (Rec rec(zblastmember(file, kClass)); zbgetobjIDsz(file, rec.get(), id, 12) == kOk;
         rec.reset(zbprevmember(file, nullptr)))
      backwards.insert(0, id);
    EXPECT_EQ(forwards, backwards);
    return forwards;
  }

  FlatDatabase db;
};

TEST_F(FlatFilters, KeepTheRecordsThatMeetThem) {
  // Bytes compare as unsigned, so 200 is more than 100. Dates compare by year before day: 31
  // December 1999 is earlier than 1 January 2000, though its day is larger. A letter x, y or z in
  // front of the operator picks a coordinate of a point, in either case. Attribute 0 stands for
  // the id, which every record has, so "!" on it passes none.
  const struct {
    int16_t attId;
    const char* op;
    // For text, an empty operator looks for the value anywhere and ignores case, umlauts included:
    // "b" with C4 finds "AB" with E4. Record 4 holds two `kUser` items of 4 bytes, "ab" filled
    // with blanks and "cd" filled with zeros. "=" ignores the filling, and "bc" is not found
    // because a search does not run from one item into the next.
    std::string value;
    const char* expected;
  } cases[] = {
      {kLong, nullptr, "", "12"},
      {kLong, "!", "", "34"},
      {kLong, ">", bytesOf(-2'000'000'000), "12"},
      {kLong, " < = ", bytesOf(-5), "2"},
      {kLong, "=>", bytesOf(10), "1"},
      {kLong, "!=", bytesOf(10), "2"},
      {kLong, "<>", bytesOf(2'000'000'000), "2"},
      {kByte, ">", bytesOf(u8{100}), "1"},
      {kDate, "<", bytesOf(u8{1}, u8{1}, i16{2000}), "1"},
      {kDouble, ">=", bytesOf(2.5), "3"},
      {kPoint, "x>", bytesOf(2.f), "2"},
      {kPoint, "Y=", bytesOf(2.f), "1"},
      {kPoint, "z>", bytesOf(5.f), "2"},
      {kPoint, "Y", "", "12"},
      {kTextAttribute, "", "ab", "12"},
      {kTextAttribute, "", "b\xC4", "2"},
      {kTextAttribute, "=", "ab", "1"},
      {kTextAttribute, ">", "ab", "23"},
      {kUser, "=", "ab", "4"},
      {kUser, "", "D", "4"},
      {kUser, "", "bc", ""},
      {0, ">=", bytesOf(3), "34"},
      {0, "!", "", ""},
  };
  for (const auto& [attId, op, value, expected] : cases) {
    // Filters add up until they are reset, so without this each case would be tested together with
    // all those before it.
    zbresetfilter(db);
    EXPECT_EQ(zbsetfilter(db, attId, op, value.data(), static_cast<int>(value.size())), kOk);
    EXPECT_EQ(passing(db), expected) << attId << (op ? op : "");
  }
}

TEST_F(FlatFilters, CombineAndRefuseWhatTheyCannotTest) {
  // The text filter passes records 1, 2 and 3, and the missing double takes out record 3, which
  // leaves "12". The refused filters that follow must change nothing about that.
  zbsetfilterw(db, kTextAttribute, "", WIDE("b"));
  zbsetfilter(db, kDouble, "!", nullptr, 0);
  EXPECT_EQ(zbsetfilter(db, 1601, "", nullptr, 0), kFilterOnBinaryType);
  // A coordinate is refused on an attribute that is not a point, and so is an unknown operator.
  for (const char* op : {"X>", "?"}) EXPECT_EQ(zbsetfilter(db, kLong, op, "1234", 4), kFilterSyntax);
  EXPECT_EQ(zbsetfilter(db, kLong, "=", nullptr, 4), kFilterSyntax);
  EXPECT_EQ(zbsetfilterw(db, kTextAttribute, "=", std::basic_string<WideChar>(100, 'x').c_str()), kIoError);
  EXPECT_EQ(passing(db), "12");
  // Record 4 has no text and fails the filter, yet a direct lookup by id still finds it.
  EXPECT_TRUE(findNumber(db, 4));
  int16_t code = 1;
  // A stream written under filters holds just the records that pass. The database read from it has
  // no filters of its own, so it shows what was really written.
  EXPECT_EQ(passing(readStream(streamOf(db), code).get()), "12");
}

TEST_F(FlatFilters, PassOverADamagedRecordAndSaySo) {
  int16_t code = 1;
  // Record 1 announces a long but holds a single byte of it. Reading the stream lets this through,
  // and the damage is found when a filter has to look into the record.
  const DbFile file = readStream(kHeader304 + block(12, bytesOf("A0", 1, kLong, u8{1})) +
                                     block(12, bytesOf("A0", 2, kLong, 5)) + block(9998),
                                 code);
  zbsetfilter(file.get(), kLong, nullptr, nullptr, 0);
  EXPECT_TRUE(Rec(zbfirstrec(file.get())));
  // The call above returned record 2, so the damage is reported through the last error alone.
  // Writing a stream, by contrast, gives nothing at all.
  EXPECT_EQ(zbgetlasterror(file.get()), kBadRecordStructure);
  EXPECT_EQ(streamOf(file.get()), "");
}

TEST(FlatStreams, AreReadAndRewrittenByteForByte) {
  const TempFolder folder;
  const TestPath path = folder.file("test.stream");
  // Attachments of 70,000 and 200,000 bytes are longer than a 16-bit length could express.
  const std::string large = kHeader304 + block(12, bytesOf("A0", 1)) + block(13, std::string(70'000, 'a')) +
                            block(12, bytesOf("A0", 2)) + block(13, std::string(200'000, 'b')) + block(9998);
  for (const std::string& stream : {kStream304, kStream300, large, kHeader304 + block(9998)}) {
    int16_t code = 1;
    const DbFile file = readStream(stream, code);
    EXPECT_EQ(code, kOk);
    EXPECT_EQ(zbwritestreamw(file.get(), path.wide.c_str()), kOk);
    EXPECT_EQ(path.read(), stream);
    // Written by the wide path and read by the narrow one, so both forms have to name the same
    // file.
    EXPECT_EQ(streamOf(DbFile(zbreadstream(path.narrow.c_str(), &code)).get()), stream);
    EXPECT_EQ(zbgetfiletype(path.narrow.c_str()),
              stream == kStream300 ? ZbEngine::ft_stream3 : ZbEngine::ft_stream4);
  }
}

TEST(FlatStreams, OddAndDamagedOnesGiveTheirCodes) {
  // Overwrites 2 bytes at `offset`, so the stream keeps its length and differs in one field.
  const auto patched = [](std::string stream, size_t offset, int16_t value) {
    return stream.replace(offset, 2, bytesOf(value));
  };
  // Blocks that make no sense where they stand, such as an attachment without a record, an unknown
  // kind or an empty record, are passed over. A block starts with a 16-bit kind and a 32-bit
  // length, 6 bytes in all. A length of -6 would lead a reader that trusts it back to the same
  // block again and again, and INT32_MAX points far beyond the end.
  const std::pair<std::string, int16_t> cases[] = {
      {kHeader304 + block(13, "stray") + block(77, "unknown") + block(12) + block(9998), kOk},
      {patched(kHeader300, 28, 0) + block(9999) + "ignored", kOk},
      {patched(kStream304, 0, 0), kIoError},
      {patched(kStream304, 12, 302), kIoError},
      {patched(kStream304, 18, 0), kBadFileHeader},
      {patched(kStream304, 24, 5), kIdTooLong},
      {patched(kStream300, 26, -3), kIdTooLong},
      {kHeader304 + bytesOf(i16{77}, -6), kStreamOverflow},
      {kHeader304 + bytesOf(i16{12}, INT32_MAX), kStreamOverflow},
      {kHeader304 + block(12, "A0x") + block(9998), kBadId},
      {kHeader300 + block(12, "x") + block(9998), kBadId},
  };
  int16_t code = 1;
  for (const auto& [stream, expected] : cases) {
    EXPECT_EQ(readStream(stream, code) != nullptr, expected == kOk);
    EXPECT_EQ(code, expected) << testing::PrintToString(stream);
  }
  for (const std::string& stream : {kStream304, kStream300}) {
    // Tries every shorter length. Below 32 bytes the header is incomplete. From there on the end
    // block is cut or absent, which is an error even where the cut falls exactly between two
    // blocks.
    for (size_t length = 0; length < stream.size(); ++length) {
      EXPECT_FALSE(readStream(stream.substr(0, length), code));
      EXPECT_EQ(code, length < 32 ? kIoError : kStreamOverflow);
    }
  }
}

TEST(FlatStreams, AreReadIntoDatabasesOfTheSameStructure) {
  const TempFolder folder;
  const TestPath stream = folder.file("test.stream");
  const TestPath path = folder.file("test.db");
  stream.write(kStream300);
  // The version is compared first and has a code of its own. The next database has the right
  // version, but its ids are numbers where the stream has text.
  EXPECT_EQ(zbreadstreamto(FlatDatabase(), stream.narrow.c_str()), kVersionConflict);
  EXPECT_EQ(zbreadstreamto(FlatDatabase({kVersionZb3}), stream.narrow.c_str()), kDifferentStructures);

  // The 512 differs from the 128 with which `kStream300` is made in the first test, and that does
  // not stand in the way of reading it.
  FlatDatabase db({kVersionZb3, 512, kIdKindText}, path.narrow);
  EXPECT_EQ(zbreadstreamtow(db, stream.wide.c_str()), kOk);
  stream.write(kStream300.substr(0, kStream300.size() - 1));
  // The same cut gives kStreamOverflow when the stream is read from memory, but kIoError when it
  // is read from a file into a database.
  EXPECT_EQ(zbreadstreamtow(db, stream.wide.c_str()), kIoError);
  // The target is the file of the open database, and writing a stream there would replace it, so
  // the call has to refuse.
  EXPECT_EQ(zbwritestream(db, path.narrow.c_str()), kIoError) << "the database itself must survive";

  const DbFile reopened(zbopendatabase(nullptr, path.narrow.c_str(), 0, nullptr));
  EXPECT_EQ(zbgetnrecs(reopened.get()), 1);
  // The value comes back as its bare 3 bytes, without a terminator.
  EXPECT_EQ(takeBlock(zb4findatt(reopened.get(), kClass, "one", kUser, nullptr, nullptr, 0), 3), "xyz");
}

TEST(FlatStreams, AreWholeOrAbsentWhenMemoryRunsOut) {
  for (const std::string& stream : {kStream304, kStream300}) {
    int16_t code = 1;
    // `code` is set anew by each attempt, so the check sees the result that belongs to the file it
    // is given.
    failEachAllocation([&] { return readStream(stream, code); },
                       [&](const DbFile& file, bool failed) {
                         EXPECT_EQ(code, failed ? kOutOfMemory : kOk);
                         EXPECT_EQ(streamOf(file.get()), failed ? "" : stream);
                       });
    // Read again without forced failures, so that the second half starts from a complete database
    // and tests just the writing.
    const DbFile file = readStream(stream, code);
    uint32_t length = 0;
    failEachAllocation(
        [&] { return zbcreatestreambuf(file.get(), &length); },
        [&](uint8_t* bytes, bool failed) { EXPECT_EQ(takeBlock(bytes, length), failed ? "" : stream); });
  }
}

}  // namespace
}  // namespace tervane::test

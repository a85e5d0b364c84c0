// A record's damaged attribute items, as a lookup meets them: the codes and the warnings, in their order.
// Linux only, where the warning boxes can be caught.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "platform/linux/user/test_hooks.h"
#include "platform/user.h"
#include "tervane/database/engine.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/product_dictionary.h"

namespace tervane::test {
namespace {

using i16 = int16_t;
using u8 = uint8_t;

constexpr i16 kByte = 1000, kLong = 1200, kDouble = 1400;

std::string boxes;

class DamagedItems : public testing::Test {
  void SetUp() override {
    tervane_set_message_box_hook([](const WCHAR* text, const WCHAR*, UINT) {
      // The text names the failure and the place, and ends in how to turn warnings off.
      std::string line = utf8(text);
      line.resize(line.find("\r\n\r\n"));
      for (size_t at; (at = line.find("\r\n")) != std::string::npos;) line.replace(at, 2, "\n");
      boxes += line + "\n";
      return IDOK;
    });
  }

  void TearDown() override {
    ZbEngine::disableWarningMessages();
    tervane_set_message_box_hook(nullptr);
  }
};

constexpr i16 kItemIds[] = {kByte, kLong, kDouble, kTextAttribute, 1600, 1050, ty_long, ty_byte};

/// The items of a record, sound and damaged, of every kind, at times with a zero id or a stray byte behind.
std::string randomItems(std::mt19937& random, bool isZb4) {
  const int32_t kCounts[] = {0, -1, 1, 2, 3, 0x7fffffff, 0x10000, -0x8000};
  const auto below = [&](uint32_t limit) { return static_cast<int>(random() % limit); };
  std::string items;
  for (int piece = below(7); piece > 0; --piece) {
    // Most are sound, of the built-in types, which the lookup passes over by their length.
    const bool sound = below(4) != 0;
    const i16 attId = kItemIds[below(sound ? 4 : std::size(kItemIds))];
    const bool counted = below(3) == 0;
    items += bytesOf(counted ? static_cast<i16>(-attId) : attId);
    const int size = attId == kByte || attId == kTextAttribute ? 1 : attId == kLong ? 4 : 8;
    if (isZb4 && attId >= 1600 && below(4) != 0) items += bytesOf(static_cast<i16>(below(5)));
    int32_t count = sound ? 1 + below(3) : below(4) == 0 ? below(20) : kCounts[below(std::size(kCounts))];
    if (counted || attId == kTextAttribute || (!sound && below(8) == 0))
      items += isZb4 ? bytesOf(count) : bytesOf(static_cast<i16>(count));
    else
      count = 1;
    const int values = sound ? size * count : below(4) == 0 ? below(40) : below(10);
    for (int byte = values; byte > 0; --byte) items += static_cast<char>(below(256));
  }
  if (below(6) == 0) items += bytesOf(i16{0});
  if (below(6) == 0) items += static_cast<char>(below(256));
  return items;
}

/// A database of one record with `items`, of class "A0" and object id `round` in Zb4, or "one" in Zb3.
DbFile fileWithItems(bool isZb4, int round, const std::string& items) {
  const std::string id = isZb4 ? bytesOf("A0", round) : bytesOf(i16{29}, "A0one     ");
  int16_t code = 1;
  return readStream((isZb4 ? kHeader304 : kHeader300) + block(12, id + items) + block(9998), code);
}

TEST_F(DamagedItems, StopALookupAsTheyStopAWalk) {
  // The lookup reads built-in items by a shorter way than the walk; behind a sound byte item, a damaged one
  // stops it with the warnings that the walk gives.
  const std::string kSize = "Erroneous record structure\nAttribute size data error: attId=1200 itemSize=4 ";
  const std::string kOverflow = "Erroneous record structure\nAttribute overflow: attId=1200 itemSize=4 ";
  const struct {
    const std::string& header;
    std::string items;
    std::string warnings;
  } cases[] = {
      {kHeader304, bytesOf(i16{-kLong}, 0), kSize + "nItems=0\n"},
      {kHeader304, bytesOf(i16{-kLong}, -1, 7), kSize + "nItems=-1\n"},
      {kHeader304, bytesOf(i16{-kLong}, 0x7fffffff, 7), kOverflow + "nItems=2147483647\n"},
      {kHeader304, bytesOf(kTextAttribute, 0, "ab"),
       "Erroneous record structure\nAttribute size data error: attId=1500 itemSize=1 nItems=0\n"},
      {kHeader304, bytesOf(i16{-kLong}, i16{2}), "Erroneous record structure\nAttribute overflow/3\n"},
      {kHeader304, bytesOf(kLong, i16{7}), kOverflow + "nItems=1\n"},
      {kHeader304, bytesOf(i16{1050}, 7),
       "Erroneous record\nUnknown attributetype (id=1050)\nErroneous record structure\n"
       "Attribute overflow: attId=1050 itemSize=7 nItems=1\n"},
      {kHeader300, bytesOf(i16{1050}, 7),
       "Erroneous record\nUnknown attributetype (id=1050)\nAttribute item size is not correct\n"
       "Unknown attributesize (id=1050)\nErroneous record structure\nUnknown user attribute size: "
       "attId=1050\n"},
      {kHeader300, bytesOf(i16{-kLong}, i16{0}, 7), kSize + "nItems=0\n"},
      {kHeader300, bytesOf(i16{-kLong}, i16{-3}, 7), kSize + "nItems=-3\n"},
      {kHeader300, bytesOf(i16{-kLong}, u8{2}), "Erroneous record structure\nAttribute overflow/4\n"},
  };
  for (const auto& [header, items, warnings] : cases) {
    const bool isZb4 = &header == &kHeader304;
    const std::string id = isZb4 ? bytesOf("A0", 1) : bytesOf(i16{29}, "A0one     ");
    int16_t code = 1;
    const DbFile file =
        readStream(header + block(12, id + bytesOf(kByte, u8{5}) + items) + block(9998), code);
    const Rec rec(zbfirstrec(file.get()));
    ASSERT_TRUE(rec) << testing::PrintToString(items);
    char buffer[64];
    int32_t count = -1;
    ZbEngine::enableWarningMessages();
    boxes.clear();
    EXPECT_NE(zb4copyatt(file.get(), rec.get(), kByte, &count, buffer, 64), nullptr);
    EXPECT_EQ(boxes, "");
    for (const i16 wanted : {kLong, kDouble}) {
      EXPECT_EQ(zb4copyatt(file.get(), rec.get(), wanted, &count, buffer, 64), nullptr);
      EXPECT_EQ(count, 0);
      EXPECT_EQ(boxes, warnings) << wanted << " behind " << testing::PrintToString(items);
      boxes.clear();
    }
    ZbEngine::disableWarningMessages();
  }
}

TEST_F(DamagedItems, MeetLookupsInsertsAndRemovalsAsTheyDidInRandomRecords) {
  // Items of every kind, sound and damaged, in both formats: the codes, values, warnings and the items
  // left after each change, held to a digest recorded from the code before the lookup's shorter way.
  std::mt19937 random(29);
  std::string log;
  const auto walk = [&](zbase_file_handletype* file, zbase_record_handletype* rec) {
    char buffer[64] = {};
    i16 attId = 0;
    int32_t count = -1;
    for (void* found = zb4copyfirstatt(file, rec, &attId, &count, buffer, 64); found != nullptr;
         found = zb4copynextatt(file, rec, &attId, &count, buffer, 64))
      log += std::to_string(attId) + "x" + std::to_string(count) + std::string(buffer, 8) + ";";
    log += "|" + boxes;
    boxes.clear();
  };
  ZbEngine::enableWarningMessages();
  for (int round = 0; round < 400; ++round) {
    const bool isZb4 = round % 2 == 0;
    const std::string items = randomItems(random, isZb4);
    const DbFile file = fileWithItems(isZb4, round, items);
    const Rec rec(zbfirstrec(file.get()));
    ASSERT_TRUE(rec) << testing::PrintToString(items);
    boxes.clear();
    for (const i16 wanted : kItemIds) {
      char buffer[64] = {};
      int32_t count = -1;
      const bool found = zb4copyatt(file.get(), rec.get(), wanted, &count, buffer, 64) != nullptr;
      log += std::to_string(found) + ":" + std::to_string(count) + std::string(buffer, 64) + boxes;
      boxes.clear();
      const Rec removed(zbcopyrec(rec.get()));
      log += "remove " + std::to_string(zb4removeatt(file.get(), removed.get(), wanted)) + boxes;
      boxes.clear();
      walk(file.get(), removed.get());
      const Rec inserted(zbcopyrec(rec.get()));
      const char values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
      log += "insert " + std::to_string(zb4insertatt(file.get(), inserted.get(), wanted, values, 2)) + boxes;
      boxes.clear();
      walk(file.get(), inserted.get());
    }
  }
  ZbEngine::disableWarningMessages();
  EXPECT_EQ(digestOf(log), 10454181645357639107u);
}

TEST_F(DamagedItems, MeetEveryLookupByIdAsTheyDidInRandomRecords) {
  // The four lookups by id, fetched and stored, Zb4 and Zb3, with every kind of buffer: the values, counts,
  // terminators, codes and warnings, held to a digest recorded from the code before they shared one path.
  // Counts beyond an int16_t come from items of 40,000 bytes and 70,000 characters.
  const int32_t kSizes[] = {-1, 0, 1, 3, 7, 64};
  const i16 kWanted[] = {kByte, -kByte, kLong, -kLong, kDouble, kTextAttribute, 1600, 1050, ty_long, 0};
  const std::string kLongItems = bytesOf(i16{-kByte}, int32_t{40000}, std::string(40000, 'b'), kTextAttribute,
                                         int32_t{70000}, std::string(69999, 't'), '\0');
  std::mt19937 random(31);
  std::string log;
  // The count by reference: a lookup in the same call's arguments sets it, and they are evaluated in no
  // order that a compiler keeps to.
  const auto logged = [&](const void* found, const void* buf, const auto& count, const char* values,
                          size_t size) {
    log += found == nullptr ? "none " : found == buf ? "buf " : "block ";
    log += std::to_string(count) + " " + std::string(values, size) + "/" + boxes + ";";
    boxes.clear();
  };
  ZbEngine::enableWarningMessages();
  for (int round = 0; round < 300; ++round) {
    const bool isZb4 = round % 2 == 0;
    const std::string items = isZb4 && round % 50 == 0 ? kLongItems : randomItems(random, isZb4);
    const DbFile file = fileWithItems(isZb4, round, items);
    zbase_file_handletype* const db = file.get();
    const Rec rec(zbfirstrec(db));
    ASSERT_TRUE(rec) << testing::PrintToString(items);
    const uint32_t number = round;
    const void* const objId = isZb4 ? static_cast<const void*>(&number) : "one";
    const uint8_t* const classId = asBytes("A0");
    boxes.clear();
    for (const i16 wanted : kWanted) {
      for (const int32_t size : kSizes) {
        char buffer[64];
        int32_t count = -2;
        int16_t shortCount = -2;
        const auto shortSize = static_cast<int16_t>(size);
        std::memset(buffer, '~', sizeof buffer);
        logged(zb4copyatt(db, rec.get(), wanted, &count, buffer, size), buffer, count, buffer, sizeof buffer);
        std::memset(buffer, '~', sizeof buffer);
        logged(zbcopyatt(db, rec.get(), wanted, &shortCount, buffer, shortSize), buffer, shortCount, buffer,
               sizeof buffer);
        std::memset(buffer, '~', sizeof buffer);
        logged(zb4findatt(db, classId, objId, wanted, &count, buffer, size), buffer, count, buffer,
               sizeof buffer);
        std::memset(buffer, '~', sizeof buffer);
        logged(zbfindatt(db, classId, objId, wanted, &shortCount, buffer, shortSize), buffer, shortCount,
               buffer, sizeof buffer);
      }
      // Without a buffer each gives a block of its own; without a count it gives the values alone.
      int32_t count = -2;
      int16_t shortCount = -2;
      for (void* block : {zb4copyatt(db, rec.get(), wanted, &count, nullptr, 0),
                          zb4findatt(db, classId, objId, wanted, nullptr, nullptr, 5)}) {
        logged(block, nullptr, count, static_cast<const char*>(block),
               block != nullptr ? std::clamp(count, 0, 16) : 0);
        zbreleaseatt(block);
      }
      for (void* block : {zbcopyatt(db, rec.get(), wanted, &shortCount, nullptr, -1),
                          zbfindatt(db, classId, objId, wanted, &shortCount, nullptr, 0)}) {
        logged(block, nullptr, shortCount, static_cast<const char*>(block),
               block != nullptr ? std::clamp<int>(shortCount, 0, 16) : 0);
        zbreleaseatt(block);
      }
      log += "error " + std::to_string(zbgetlasterror(db)) + "\n";
    }
    // A record that is not stored.
    char buffer[8];
    int32_t count = -2;
    int16_t shortCount = -2;
    const uint32_t other = round + 1;
    const void* const otherId = isZb4 ? static_cast<const void*>(&other) : "two";
    std::memset(buffer, '~', sizeof buffer);
    logged(zb4findatt(db, classId, otherId, kByte, &count, buffer, sizeof buffer), buffer, count, buffer,
           sizeof buffer);
    std::memset(buffer, '~', sizeof buffer);
    logged(zbfindatt(db, classId, otherId, kByte, &shortCount, buffer, sizeof buffer), buffer, shortCount,
           buffer, sizeof buffer);
    log += "error " + std::to_string(zbgetlasterror(db)) + "\n";
  }
  ZbEngine::disableWarningMessages();
  EXPECT_EQ(digestOf(log), 6030550411185195117u);
}

}  // namespace
}  // namespace tervane::test

// A data page coming in: its objects are taken as stored, or the page is refused.

#include "database/engine/tree/data_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "database/engine/tree/key_numbers.h"

#include "tervane/database/failure_codes.h"

namespace tervane::test {
namespace {

using namespace db;

/// A sound Zb4 object of class "A0" with a numeric id or the text "x", and no data.
std::vector<uint8_t> objectOf(bool numeric, uint32_t number) {
  std::vector<uint8_t> object = {0, 0, 0, 'A', '0'};
  if (numeric) {
    object.resize(object.size() + sizeof number);
    std::memcpy(object.data() + object.size() - sizeof number, &number, sizeof number);
  } else {
    object.insert(object.end(), {1, 'x'});
  }
  object[0] = static_cast<uint8_t>(object.size());
  return object;
}

/// A page that `objects` fill to its last byte.
std::vector<uint8_t> pageOf(const std::vector<std::vector<uint8_t>>& objects) {
  std::vector<uint8_t> page = {kDataPage, 0, 0};
  for (const auto& object : objects) page.insert(page.end(), object.begin(), object.end());
  const auto length = static_cast<uint16_t>(page.size() - kPageHeadSize);
  std::memcpy(page.data() + 1, &length, sizeof length);
  return page;
}

// Around the most objects that are measured in one pass, sound or with the last one's length a byte too
// long, or too short for its id.
TEST(DataPages, TakeEverySoundObjectOrRefuseThePage) {
  for (const bool numeric : {true, false})
    for (const int count : {1, 255, 256, 257, 600})
      for (const int lengthChange : {0, 1, -1}) {
        SCOPED_TRACE(testing::Message() << numeric << " " << count << " " << lengthChange);
        std::vector<std::vector<uint8_t>> objects;
        for (int i = 0; i < count; ++i) objects.push_back(objectOf(numeric, i));
        objects.back()[0] = static_cast<uint8_t>(objects.back()[0] + lengthChange);
        const std::vector<uint8_t> page = pageOf(objects);
        FileHeader header;
        header.version = kVersionZb4;
        header.idKind = numeric ? kIdKindNumeric : 0;
        header.classIdLength = 2;
        header.pageSize = static_cast<int16_t>(page.size());

        DataSlot slot;
        const Status status = dataPageRead(slot, header, page.data());
        if (lengthChange != 0) {
          EXPECT_EQ(status, kBadDataBuffer);
          continue;
        }
        ASSERT_EQ(status, kOk);
        ASSERT_EQ(slot.items.count(), count);
        for (int i = 0; i < count; ++i) {
          const ByteView item = slot.items[i];
          ASSERT_EQ(std::vector<uint8_t>(item.begin(), item.end()), objects[i]) << i;
        }
      }
}

// A page's first use works out the numbers of its keys, which its first search took before: the numbers,
// their order, spread and steps must be the very ones that the search takes of the same items.
TEST(DataPages, TakeTheKeyNumbersThatTheirFirstSearchWouldTake) {
  std::mt19937 random(11);
  for (int round = 0; round < 600; ++round) {
    FileHeader header;
    header.version = kVersionZb4;
    header.idKind = kIdKindNumeric;
    header.classIdLength = static_cast<int16_t>(1 + random() % 4);
    header.keyKind = random() % 3 == 0 ? kKeyObjectOnly : kKeyClassAndObject;
    header.pageSize = 8000;
    // Ids in order, evenly or not, with runs of one id, or in no order; data all of one length or not.
    const int count = 1 + static_cast<int>(random() % 70);
    const int order = static_cast<int>(random() % 4);
    const bool sameLength = random() % 2 == 0;
    const uint32_t step = 1 + random() % 3;
    std::vector<std::vector<uint8_t>> objects;
    for (int i = 0; i < count; ++i) {
      const uint32_t id = order == 0   ? 7 + i * step
                          : order == 1 ? 7 + i * step + random() % 2
                          : order == 2 ? 7 + i / 3
                                       : random() % 50;
      std::vector<uint8_t> object = {0, 0, 0};
      for (int c = 0; c < header.classIdLength; ++c)
        object.push_back(static_cast<uint8_t>('A' + (i / 20 + c) % 3));
      object.resize(object.size() + sizeof id);
      std::memcpy(object.data() + object.size() - sizeof id, &id, sizeof id);
      object.resize(object.size() + (sameLength ? 6 : random() % 4));
      object[0] = static_cast<uint8_t>(object.size());
      objects.push_back(object);
    }
    const std::vector<uint8_t> page = pageOf(objects);
    SCOPED_TRACE(testing::Message() << round << " " << count << " " << order);

    DataSlot firstUse;
    ASSERT_EQ(dataPageRead(firstUse, header, page.data(), true), kOk);
    DataSlot searched;
    searched.items.append(bytesAt(page.data() + kPageHeadSize, page.size() - kPageHeadSize),
                          [](ByteView rest) { return int{rest[0]}; });
    const std::span<const uint64_t> expected =
        keyNumbersOf(searched, header, [&](int i) { return objKey(searched, header, i).data(); });
    ASSERT_EQ(expected.size(), static_cast<size_t>(count));
    // The search takes them as the page's first use left them, where the slot holds them.
    int keysRead = 0;
    const std::span<const uint64_t> taken = keyNumbersOf(firstUse, header, [&](int i) {
      ++keysRead;
      return objKey(firstUse, header, i).data();
    });
    EXPECT_EQ(keysRead, count > static_cast<int>(KeyNumbers::kInSlot) ? count : 0);
    ASSERT_TRUE(std::ranges::equal(taken, expected));
    EXPECT_EQ(firstUse.keyNumbers.ascending, searched.keyNumbers.ascending);
    EXPECT_EQ(firstUse.keyNumbers.evenStep, searched.keyNumbers.evenStep);
    EXPECT_EQ(std::bit_cast<uint32_t>(firstUse.keyNumbers.spread),
              std::bit_cast<uint32_t>(searched.keyNumbers.spread));
  }
}

}  // namespace
}  // namespace tervane::test

// A data page coming in: its objects are taken as stored, or the page is refused.

#include "database/engine/tree/data_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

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

}  // namespace
}  // namespace tervane::test

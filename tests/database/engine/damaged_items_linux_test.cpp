// A record's damaged attribute items, as a lookup meets them: the codes and the warnings, in their order.
// Linux only, where the warning boxes can be caught.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tervane::test

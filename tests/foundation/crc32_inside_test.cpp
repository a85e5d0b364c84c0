/*
 * Compares CRC-32 values with known ones, in one go and continued from a part.
 */
#include "foundation/io/crc32.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tervane::test {
namespace {

ByteView bytesOf(std::string_view text) { return bytesAt(text.data(), std::ssize(text)); }

TEST(Crc32, GivesTheCommonChecksumsAndGoesOnFromAPart) {
  const std::pair<std::string_view, uint32_t> cases[] = {
      {"", 0},
      {"a", 0xE8B7BE43},
      {"123456789", 0xCBF43926},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339},
  };
  for (const auto& [text, checksum] : cases) {
    EXPECT_EQ(crc32(bytesOf(text)), checksum) << text;
    // The first and last cut leave one part empty: it starts from 0 or hands the earlier checksum
    // on unchanged. The text is cut at each place in between as well.
    for (size_t cut = 0; cut <= text.size(); ++cut)
      EXPECT_EQ(crc32(bytesOf(text.substr(cut)), crc32(bytesOf(text.substr(0, cut)))), checksum) << cut;
  }
}

}  // namespace
}  // namespace tervane::test

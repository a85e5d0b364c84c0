/*
 * Loads images from memory into a holder, encodes them to a buffer or a file and compares the
 * pixels with the picture they came from. The fixture starts GDI+ before a test uses the holder,
 * and its buffer takes the encoded bytes. Failures are provoked after a success, so that old
 * content would show.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/gdiplus.h"
#include "tervane/foundation.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/drawing.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

constexpr const WideChar* kPng = WIDE("image/png");

/// Does not compress, so its PNG takes several reads of a stream.
Picture noise(bool withAlpha) {
  // The fixed seed makes equal calls give equal pictures, which the tests need when they build the
  // file and the original separately.
  std::mt19937 random(5);
  const auto byte = [&] { return static_cast<uint8_t>(random()); };
  Picture picture(83, 70);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.set(x, y, {byte(), byte(), byte(), withAlpha ? byte() : uint8_t{255}});
  return picture;
}

class Images : public testing::Test {
 protected:
  Images() { startGdiplus(); }

  bool load(const std::string& file) {
    return holder_.loadFromMemory(file.data(), static_cast<int>(file.size()));
  }

  CImageHolder holder_;
  CByteBuffer encoded_;
};

TEST_F(Images, DecodeAndEncodeWithoutLoss) {
  const TempFolder folder;
  const TestPath path = folder.file("image.png");
  for (const auto& [file, original] :
       {std::pair(noise(true).toPng(), noise(true)), std::pair(noise(false).toBmp(), noise(false))}) {
    ASSERT_TRUE(load(file));
    EXPECT_EQ(holder_.width(), 83);
    EXPECT_EQ(holder_.height(), 70);
    EXPECT_EQ(pictureOf(*holder_.bitmap).differenceFrom(original), 0);

    ASSERT_EQ(encodeImageToBuffer(holder_.bitmap, kPng, encoded_), 0);
    // The 83 * 70 = 5810 random pixels take 17430 bytes at three bytes each and hardly shrink, so
    // the result is longer than 16384.
    EXPECT_GT(encoded_.dataLen(), 2 * 8192);
    EXPECT_EQ(Picture::fromPng(encoded_.data(), encoded_.dataLen()).differenceFrom(original), 0);
    ASSERT_EQ(saveImageToFile(holder_.bitmap, kPng, path.wide.c_str()), 0);
    EXPECT_EQ(path.read(), std::string(encoded_.data(), encoded_.data() + encoded_.dataLen()));
  }
}

TEST_F(Images, OtherFormatsComeBackAsTheyWent) {
  const Picture orange(16, 9, {250, 120, 10});
  for (const WideChar* type : {WIDE("image/bmp"), WIDE("image/jpeg")}) {
    ASSERT_TRUE(load(orange.toPng()));
    ASSERT_EQ(encodeImageToBuffer(holder_.bitmap, type, encoded_), 0);
    ASSERT_TRUE(holder_.loadFromMemory(encoded_.data(), encoded_.dataLen()));
    // JPEG changes colours a little, so a difference of up to 4 is let pass.
    EXPECT_EQ(pictureOf(*holder_.bitmap).differenceFrom(orange, 4), 0);
  }
}

TEST_F(Images, BytesThatAreNoImageLeaveTheHolderEmpty) {
  const std::string png = noise(true).toPng();
  const std::string bmp = noise(false).toBmp();
  // Width and height of a BMP are at offsets 18 and 22, with the low byte first. 00 7F 00 00 makes
  // each 32512, far more pixels than the file has bytes for.
  const std::string enormousBmp = std::string(bmp).replace(18, 8, std::string("\0\x7F\0\0\0\x7F\0\0", 8));
  for (const std::string& file :
       {png.substr(0, 9), png.substr(0, 30), bmp.substr(0, 20), enormousBmp, std::string(100, 'x')}) {
    // Fills the holder anew each time, so the failed load has to drop an image and its stream.
    ASSERT_TRUE(load(png));
    EXPECT_FALSE(load(file)) << file.size();
    EXPECT_TRUE(holder_.bitmap == nullptr && holder_.stream == nullptr);
    EXPECT_EQ(holder_.width() + holder_.height(), 0);
  }
  EXPECT_FALSE(holder_.loadFromMemory(nullptr, 100));
}

TEST_F(Images, FailedEncodingLeavesNothing) {
  ASSERT_TRUE(load(noise(true).toPng()));
  encoded_.set("old", 3);
  // The type is compared with its case, so this one is unknown, and the old three bytes must go
  // too.
  EXPECT_EQ(encodeImageToBuffer(holder_.bitmap, WIDE("image/PNG"), encoded_), -1);
  EXPECT_EQ(encoded_.dataLen(), 0);
  EXPECT_EQ(encodeImageToBuffer(nullptr, kPng, encoded_), -1);
  EXPECT_EQ(encodeImageToBuffer(holder_.bitmap, nullptr, encoded_), -1);

  const TempFolder folder;
  EXPECT_EQ(saveImageToFile(holder_.bitmap, kPng, folder.file("missing/image.png").wide.c_str()), -1);
  // The failed save leaves its error in the bitmap, which can still be encoded below.
  EXPECT_NE(holder_.bitmap->GetLastStatus(), Gdiplus::Ok);

  failEachAllocation([&] { return encodeImageToBuffer(holder_.bitmap, kPng, encoded_); },
                     [&](int result, bool failed) {
                       EXPECT_EQ(result, failed ? -1 : 0);
                       // The buffer is empty exactly when an allocation failed, so no partly
                       // encoded image remains.
                       EXPECT_EQ(encoded_.dataLen() == 0, failed);
                     });
}

}  // namespace
}  // namespace tervane::test

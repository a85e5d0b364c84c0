/*
 * Checks the file class and the whole-file functions on real files in a temporary folder. Each
 * test writes through a handle and then reads the file back by its path, so the result doesn't
 * rest on the handle's own view.
 */
#include "foundation/io/file.h"

#include <gtest/gtest.h>

#include "tests/support/allocation_failure.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

TEST(File, PositionedAndSequentialAccessShareOnePosition) {
  const TempFolder folder;
  const TestPath path = folder.file("pages");
  path.write("an older and longer content");
  File file(path.wide.c_str(), File::Mode::kCreate);
  // The positioned write covers 5 and 6 and moves the shared position to 7, where "z" goes, so the
  // size is 8. The gap at 3 and 4 reads as zeros.
  EXPECT_TRUE(file.write("abc", 3) && file.writeAt(5, "xy", 2) && file.write("z", 1));
  EXPECT_EQ(file.size(), 8);

  char bytes[8] = {};
  EXPECT_TRUE(file.readAt(1, bytes, 1) && file.read(bytes + 1, 1));
  EXPECT_STREQ(bytes, "bc");
  EXPECT_TRUE(file.seek(6));
  EXPECT_EQ(file.readSome(bytes, 8), 2);
  EXPECT_EQ(file.readSome(bytes, 8), 0);
  // Cut to 32 bits this offset would be 0, and the call would give 8 bytes instead of none.
  EXPECT_EQ(file.readSomeAt(int64_t{1} << 32, bytes, 8), 0);
  EXPECT_FALSE(file.readAt(7, bytes, 2));
  EXPECT_FALSE(file.writeAt(-1, "!", 1) || file.seek(-1));

  EXPECT_TRUE(file.close());
  EXPECT_FALSE(file.write("!", 1));
  file = File(path.wide.c_str(), File::Mode::kRead);
  EXPECT_FALSE(file.write("!", 1));
  // The file is still open for reading here, and a handle that also writes is refused meanwhile.
  EXPECT_FALSE(File(path.wide.c_str(), File::Mode::kUpdate));
  EXPECT_EQ(path.read(), std::string("abc\0\0xyz", 8));
}

TEST(File, IsCutShortAndFlushedOnlyThroughAHandleThatWrites) {
  const TempFolder folder;
  const TestPath path = folder.file("cut");
  File file(path.wide.c_str(), File::Mode::kCreate);
  EXPECT_TRUE(file.write("0123456789", 10) && file.flush() && file.truncate(4) && file.flush());
  EXPECT_EQ(file.size(), 4);
  // The cut moves the position from 10 back to 4, so "!" follows "0123". Truncating to 6 then
  // lengthens the file by a zero byte.
  EXPECT_TRUE(file.write("!", 1) && file.truncate(6));
  EXPECT_FALSE(file.truncate(-1));
  EXPECT_TRUE(file.close());
  EXPECT_FALSE(file.flush() || file.truncate(0));
  EXPECT_EQ(path.read(), std::string("0123!\0", 6));

  File reader(path.wide.c_str(), File::Mode::kRead);
  EXPECT_FALSE(reader.truncate(0) || reader.flush());
  EXPECT_EQ(reader.size(), 6);
}

TEST(File, WholeFilesTellTheirFailuresApart) {
  const TempFolder folder;
  const TestPath path = folder.file("whole");
  const WideChar* name = path.wide.c_str();
  EXPECT_EQ(readWholeFile(name).status, FileContent::kCannotOpen);
  EXPECT_FALSE(fileExists(name) || fileExists(nullptr) || fileExists(folder.file(".").wide.c_str()));
  EXPECT_FALSE(writeWholeFile(nullptr, {}) || deleteFile(nullptr) || replaceFile(name, nullptr));

  // An empty file is created and read with success, unlike the missing one above.
  ASSERT_TRUE(writeWholeFile(name, {}));
  EXPECT_TRUE(readWholeFile(name));
  ASSERT_TRUE(writeWholeFile(name, bytesAt("abc", 3)));
  failEachAllocation([&] { return readWholeFile(name); },
                     [](const FileContent& content, bool failed) {
                       EXPECT_EQ(content.status, failed ? FileContent::kOutOfMemory : FileContent::kRead);
                       EXPECT_EQ(std::string(content.bytes().begin(), content.bytes().end()),
                                 failed ? "" : "abc");
                     });

  // Must stay open to the end of the test, because it makes the write fail. The refused write may
  // not have emptied the file.
  const File reader(name, File::Mode::kRead);
  EXPECT_FALSE(writeWholeFile(name, bytesAt("new", 3)));
  EXPECT_EQ(path.read(), "abc");
}

}  // namespace
}  // namespace tervane::test

/*
 * Checks what a DiskFaults object does to file operations made while it exists: it counts changes
 * and flushes, and at a chosen one it makes the operation fail, the process seem dead or the power
 * go. Where a test prepares files, it does so before creating that object, so that the preparation
 * is not counted. The contents read back show which changes landed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/kernel.h"
#include "platform/linux/kernel/test_hooks.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using platform::DiskFaults;
using Fault = DiskFaults::Fault;

class File {
 public:
  File(const TestPath& path, DWORD disposition)
      : handle_(CreateFileW(path.wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~File() {
    if (isOpen()) CloseHandle(handle_);
  }
  bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

  // A write that stores fewer bytes than it was given counts as failed.
  bool write(int64_t offset, const std::string& bytes) const {
    OVERLAPPED at = {static_cast<DWORD>(offset), 0};
    DWORD done = 0;
    return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &done, &at) &&
           done == bytes.size();
  }
  bool cut(int64_t size) const {
    // SetEndOfFile cuts at the file pointer, so the pointer has to be moved first.
    return SetFilePointerEx(handle_, {size}, nullptr, FILE_BEGIN) && SetEndOfFile(handle_);
  }
  bool flush() const { return FlushFileBuffers(handle_); }

 private:
  HANDLE handle_;
};

class DiskFaultsTest : public testing::Test {
 protected:
  // Must stay first, as the paths below are built from it.
  const TempFolder folder;
  const TestPath path = folder.file("file");
  const TestPath moved = folder.file("moved");
};

TEST_F(DiskFaultsTest, CountsEveryChangeButNoFlushOrRead) {
  const DiskFaults faults(Fault::kNone, 0);
  {
    const File file(path, CREATE_ALWAYS);
    file.write(0, "abcdef");
    file.write(6, "");
    file.flush();
    file.cut(3);
    const File created(moved, OPEN_ALWAYS);
    const File again(path, OPEN_ALWAYS);
  }
  // Creating the first file, the six-byte write, the cut and creating the second file. The empty
  // write, the flush and the open of an existing file add nothing.
  EXPECT_EQ(faults.changes(), 4);
  EXPECT_EQ(path.read(), "abc");
  EXPECT_TRUE(MoveFileExW(moved.wide.c_str(), path.wide.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_TRUE(DeleteFileW(path.wide.c_str()));
  EXPECT_EQ(faults.changes(), 6);
  EXPECT_FALSE(faults.struck());
}

TEST_F(DiskFaultsTest, ADyingProcessLosesTheChangeAndAllAfterIt) {
  for (int at = 1; at <= 4; ++at) {
    path.write("old");
    {
      const DiskFaults faults(Fault::kProcessDies, at);
      {
        const File file(path, OPEN_EXISTING);
        // These report success even when their change is lost, so the loss shows in the file's
        // contents alone.
        EXPECT_TRUE(file.write(0, "1"));
        EXPECT_TRUE(file.write(1, "2"));
        EXPECT_TRUE(file.cut(1));
        EXPECT_TRUE(file.write(3, "4"));
      }
      EXPECT_TRUE(faults.struck());
      EXPECT_FALSE(File(moved, CREATE_ALWAYS).isOpen()) << at;
      EXPECT_TRUE(DeleteFileW(path.wide.c_str()));
    }
    // Struck at change n, the file keeps the first n - 1: with n = 3, "old" became "1ld" and then
    // "12d", and the cut to one byte is lost.
    const std::string expected[] = {"old", "1ld", "12d", "1"};
    EXPECT_EQ(path.read(), expected[at - 1]) << at;
    EXPECT_FALSE(moved.exists());
  }
}

TEST_F(DiskFaultsTest, AFailingWriteFailsAlone) {
  for (int at = 1; at <= 3; ++at) {
    DeleteFileW(path.wide.c_str());
    const DiskFaults faults(Fault::kWriteFails, at);
    bool created = false, first = false, second = false;
    {
      const File file(path, CREATE_NEW);
      created = file.isOpen();
      if (!created) {
        EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
        continue;
      }
      first = file.write(0, "ab");
      if (!first) {
        EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
      }
      second = file.write(2, "cd");
    }
    // The creation is change 1, so a strike at 2 loses "ab" and leaves two zero bytes before "cd".
    // The explicit length keeps those zeros in the expected string.
    EXPECT_EQ(path.read(), std::string(first ? "ab" : "\0\0", 2) + (second ? "cd" : "")) << at;
    EXPECT_EQ(first + second, 1);
  }
}

TEST_F(DiskFaultsTest, AFailingFlushFailsAloneAndLosesNoChange) {
  for (int at = 1; at <= 2; ++at) {
    // Here the number counts flushes, not changes.
    const DiskFaults faults(Fault::kFlushFails, at);
    bool first = false, second = false;
    {
      const File file(path, CREATE_ALWAYS);
      EXPECT_TRUE(file.write(0, "ab"));
      first = file.flush();
      if (!first) {
        EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
      }
      EXPECT_TRUE(file.write(2, "cd"));
      second = file.flush();
    }
    EXPECT_EQ(path.read(), "abcd") << at;
    EXPECT_EQ(first, at != 1) << at;
    EXPECT_EQ(second, at != 2) << at;
    EXPECT_EQ(faults.flushes(), 2);
    EXPECT_EQ(faults.changes(), 3);
    EXPECT_TRUE(faults.struck());
  }
}

TEST_F(DiskFaultsTest, APowerCutKeepsWhatWasFlushedAndSomeOfTheRest) {
  std::set<std::string> outcomes;
  for (uint64_t seed = 0; seed < 64; ++seed) {
    path.write("durable");
    // CREATE_NEW below would fail on a file left by the round before.
    DeleteFileW(moved.wide.c_str());
    {
      const DiskFaults faults(Fault::kPowerFails, 5, seed);
      const File file(path, OPEN_EXISTING);
      file.write(0, "D");  // 1
      file.flush();
      file.write(1, "U");                     // 2
      file.cut(4);                            // 3
      const File created(moved, CREATE_NEW);  // 4
      file.write(8, "!");                     // 5, the power fails
      file.write(0, "lost");
      file.flush();
    }
    outcomes.insert(path.read() + (moved.exists() ? "+new" : ""));
  }
  // The flushed write stays; the two writes and the cut after it come in any subset, in order.
  const std::set<std::string> possible = {"Durable",     "DUrable",     "Dura",     "DUra",
                                          "Durable+new", "DUrable+new", "Dura+new", "DUra+new"};
  // Three changes lie between the flush and the failure, each kept or lost, which gives 2 * 2 * 2
  // = 8 outcomes. Equality also demands that the 64 seeds reach all of them.
  EXPECT_EQ(outcomes, possible);
}

}  // namespace
}  // namespace tervane::test

// What the protection against crashes leaves on the disk when nothing goes wrong.

#include <gtest/gtest.h>

#include <filesystem>

#include "tervane/database/failure_codes.h"
#include "tests/support/database/file_checker.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/database/sound_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user/hooks.h"

namespace tervane::test {
namespace {

using namespace db;

// Saves, deletes and creates in a temporary folder, then lists the folder, so that a helper file
// left beside test.db fails a test just as a wrong record does. The paths are built from the
// folder, which must therefore be declared before them.
class Durable : public testing::Test {
 protected:
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(path.narrow).parent_path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  const Hook clock = stopClock();
  const TempFolder folder;
  const TestPath path = folder.file("test.db");
  const TestPath fresh = folder.file("test.db.new");
};

TEST_F(Durable, ChangesLeaveOnlyTheDatabaseBehind) {
  for (const Structure structure : {Structure{kVersionZb4, 64}, Structure{kVersionZb3, 128}}) {
    FlatDatabase db(structure, path.narrow);
    ReadRecords expected;
    for (uint32_t id = 0; id < 40; ++id) {
      const std::string text(id * 7 % 100, static_cast<char>('a' + id % 26));
      // Every third id from 0 to 39 gets an attachment longer than a page of either structure. The
      // span below deletes exactly these 14 records, so each deletion also has an attachment to
      // release.
      const std::string attachment(id % 3 ? 0 : 150, 'x');
      ASSERT_EQ(saveText(db, id, text, attachment), kOk);
      expected[id] = {text, attachment};
    }
    ASSERT_EQ(zbbeginquickupdate(db), kOk);
    for (uint32_t id = 0; id < 40; id += 3) {
      ASSERT_EQ(deleteNumber(db, id), kOk);
      expected.erase(id);
    }
    ASSERT_EQ(zbendquick(db), kOk);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"test.db"});
    EXPECT_EQ(readSoundFile(path.narrow), expected);
  }
}

TEST_F(Durable, ACreateReplacesTheOldFileOnlyWhenItIsFree) {
  FlatDatabase old({}, path.narrow);
  saveText(old, 1, "old");
  const std::string before = path.read();
  // Even the create that is refused below must clear this leftover away, while test.db keeps its
  // bytes.
  fresh.write("left by a create that was cut short");

  FlatDatabase held({}, path.narrow, FlatDatabase::kAttach);
  ASSERT_EQ(zbbeginquickupdate(held), kOk);
  EXPECT_EQ(zbcreatefile(old), kIoError);
  ASSERT_EQ(zbendquick(held), kOk);
  EXPECT_EQ(path.read(), before);
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"test.db"});

  fresh.write("left by a create that was cut short");
  ASSERT_EQ(zbcreatefile(old), kOk);
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"test.db"});
  EXPECT_TRUE(readSoundFile(path.narrow).empty());
  // A new file has four pages: header, root, index and data.
  EXPECT_EQ(checkDatabaseFile(path.read()).pages, 4);
}

}  // namespace
}  // namespace tervane::test

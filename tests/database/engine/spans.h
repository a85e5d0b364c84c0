#pragma once

// Update spans over database files with small pages, for the tests of the journal.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tervane/database/failure_codes.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user/hooks.h"

namespace tervane::test {

inline constexpr Structure kSpanStructures[] = {
    {db::kVersionZb4, 128}, {db::kVersionZb3, 128}, {db::kVersionZb4, 512}};

/// Saves, replaces and deletes records of varying length, some with attachments, so that pages split and
/// merge, extension chains grow and shrink and the free list is used.
inline void change(zbase_file_handletype* file, uint32_t round) {
  for (uint32_t id = 0; id < 40; ++id) {
    if ((id + round) % 3 == 0) {
      deleteNumber(file, id);
    } else {
      const std::string text((id * 7 + round * 13) % 90, static_cast<char>('a' + round));
      const std::string attachment = id % 4 == round % 4 ? std::string(150 + round * 10, 'x') : "";
      ASSERT_EQ(saveText(file, id, text, attachment), db::kOk) << id;
    }
  }
}

class Spans : public testing::Test {
 protected:
  TestPath journalOf(const TestPath& database) const {
    return folder.file(std::filesystem::path(database.narrow).filename().string() + ".journal");
  }

  const Hook clock = stopClock();
  const TempFolder folder;
  const TestPath path = folder.file("test.db");
  const TestPath copy = folder.file("copy.db");
};

}  // namespace tervane::test

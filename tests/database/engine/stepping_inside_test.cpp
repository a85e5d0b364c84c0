// Walks where only the handle's insides tell what a step left behind: one whose page slot the cache gives up
// and fills with another page between two steps, so that a fetch lands where the walk's record lay, and steps
// that run out of memory. The steps are then checked through the flat interface.

#include <gtest/gtest.h>

#include <string>

#include "database/engine/file/file_handle.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

uint32_t idOf(zbase_file_handletype* db, const Rec& rec) {
  uint32_t id = 0;
  zbgetobjIDdw(db, rec.get(), &id);
  return id;
}

/// Saves records 1 to `count`, two to a page of 4,096 bytes, steps to record 1 and then fetches 2, 3, ...
/// until one lands at the slot and place where record 1 lay, which the cache can only have given to another
/// page since. Returns that record's id, or 0 when none did.
uint32_t fetchIntoTheWalksPlace(zbase_file_handletype* db, uint32_t count) {
  const std::string text(1500, 't');
  for (uint32_t id = 1; id <= count; ++id)
    if (saveText(db, id, text) != 0) return 0;
  const Rec first(zbnextrec(db, nullptr));
  if (idOf(db, first) != 1) return 0;
  const db::CurrentPlace place = db->currentPlace;
  for (uint32_t id = 2; id <= count; ++id) {
    if (!findNumber(db, id)) return 0;
    if (db->position.data == place.slot && db->position.object == place.object) return id;
  }
  return 0;
}

// The slot holds other items by then, however many changes they took; a step must go on from record 1 and
// not from the record fetched last.
TEST(SteppingInside, GoesOnFromTheRecordHandedOutWhenItsSlotHoldsAnotherPage) {
  // Twice as many pages as the cache holds, so that it gives up the walk's slot and fills it again.
  constexpr uint32_t kRecords = 12000;
  const TempFolder folder;
  const TestPath path = folder.file("reused.db");
  for (const int16_t version : {db::kVersionZb4, db::kVersionZb3}) {
    for (const bool span : {true, false}) {
      for (const bool forwards : {true, false}) {
        FlatDatabase db({version, 4096}, span ? path.narrow : "");
        if (span) zbbeginquickupdate(db);
        const uint32_t fetched = fetchIntoTheWalksPlace(db, kRecords);
        ASSERT_NE(fetched, 0u) << version << " " << span;
        const Rec stepped(forwards ? zbnextrec(db, nullptr) : zbprevrec(db, nullptr));
        EXPECT_EQ(idOf(db, stepped), forwards ? 2u : 0u) << version << " " << span << " " << fetched;
        if (span) {
          EXPECT_EQ(zbendquick(db), 0);
        }
      }
    }
  }
}

// A step within a page that hands out no record, because its memory ran out at any allocation, leaves no
// position behind, as every other fetch does; the walk then goes on from the record handed out before.
TEST(SteppingInside, LeavesNoPositionWhereAStepWithinAPageHandsOutNoRecord) {
  for (const int16_t version : {db::kVersionZb4, db::kVersionZb3}) {
    for (int granted = 0;; ++granted) {
      FlatDatabase db({version, 4096}, "");
      const zbase_file_handletype* handle = db;
      for (uint32_t id = 1; id <= 3; ++id) ASSERT_EQ(saveText(db, id, "t"), 0);
      const Rec first(zbnextrec(db, nullptr));
      ASSERT_EQ(idOf(db, first), 1u);
      bool failed = false;
      {
        const AllocationFailure failure(granted, AllocationFailure::kOnlyThatOne);
        const Rec stepped(zbnextrec(db, nullptr));
        failed = failure.happened();
        if (failed) {
          EXPECT_FALSE(stepped) << version << " " << granted;
        }
      }
      if (!failed) {
        EXPECT_TRUE(handle->position.valid()) << version;
        break;
      }
      EXPECT_FALSE(handle->position.valid()) << version << " " << granted;
      const Rec next(zbnextrec(db, nullptr));
      EXPECT_EQ(idOf(db, next), 2u) << version << " " << granted;
    }
  }
}

}  // namespace
}  // namespace tervane::test

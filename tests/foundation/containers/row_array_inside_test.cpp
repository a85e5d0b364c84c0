/*
 * Checks the C-style row array on a table of three ints: rows copied from the table into itself,
 * refused arguments and failed allocations. The fixture fills the table before a test and frees it
 * afterwards, and rows() copies it into a vector for comparison.
 */
#include "foundation/containers/row_array.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

class RowArray : public testing::Test {
 protected:
  RowArray() {
    zdarray_init(&table, sizeof(int));
    for (const int row : {10, 20, 30}) zdarray_append(&table, &row);
  }
  ~RowArray() override { zdarray_free(&table); }

  std::vector<int> rows() const { return {rowsOf<int>(table).begin(), rowsOf<int>(table).end()}; }

  zdarray table;
};

TEST_F(RowArray, TakesItsOwnRowsWhileItMoves) {
  // The sources point into the block that may move. The rows become 10 20 30 20, then the same
  // twice, then index 4 turns into 30; removing 7 before 1 keeps both indexes valid.
  EXPECT_EQ(zdarray_append(&table, zdarray_item_at(&table, 1)), kRowOk);
  EXPECT_EQ(zdarray_append_array(&table, &table), kRowOk);
  EXPECT_EQ(zdarray_set_at(&table, 4, zdarray_item_at(&table, 2)), kRowOk);
  EXPECT_EQ(zdarray_remove_at(&table, 7), kRowOk);
  EXPECT_EQ(zdarray_remove_at(&table, 1), kRowOk);
  EXPECT_EQ(rows(), (std::vector{10, 30, 20, 30, 20, 30}));
}

TEST_F(RowArray, RefusesBadIndexesAndForeignRows) {
  for (const int index : {-1, 3}) {
    int row = 99;
    EXPECT_EQ(zdarray_set_at(&table, index, &row), kRowBadIndex);
    EXPECT_EQ(zdarray_remove_at(&table, index), kRowBadIndex);
    EXPECT_EQ(zdarray_get_at(&table, index, &row), kRowBadIndex);
    // A refused read still clears the target, here from 99 to 0.
    EXPECT_EQ(row, 0);
  }
  zdarray other;
  // An empty array may have another row size, since no row is copied.
  EXPECT_EQ(zdarray_append_array(&table, zdarray_init(&other, 1)), kRowOk);
  EXPECT_EQ(zdarray_append_array(&other, &table), kRowSizesDiffer);
  EXPECT_EQ(rows(), (std::vector{10, 20, 30}));
}

TEST_F(RowArray, IsEmptyButUsableAfterAFailure) {
  const int row = 40;
  zdarray copy;
  const int status = (AllocationFailure(), zdarray_copy(&copy, &table), zdarray_append(&table, &row));
  EXPECT_EQ(status, kRowOutOfMemory);
  EXPECT_TRUE(copy.data == nullptr && copy.count == 0 && table.data == nullptr);
  EXPECT_EQ(zdarray_append(&table, &row), kRowOk);
  EXPECT_EQ(rows(), std::vector{40});
}

}  // namespace
}  // namespace tervane::test

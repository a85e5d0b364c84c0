/*
 * Compares the number arrays with a std::vector through random edits, and checks the list of
 * tagged blocks by rendering it as text. Both are also run while allocations fail: a number array
 * that cannot grow ends up empty, while a block list has to report that its append failed. Several
 * cases pass a container its own contents, which must work although the storage may move
 * meanwhile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tervane/foundation/byte_buffer_array.h"
#include "tervane/foundation/number_arrays.h"
#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

template <class Number>
std::vector<Number> elementsOf(const NumberArray<Number>& array) {
  return {array.arrayPtr(), array.arrayPtr() + array.length()};
}

// Applies each random edit to the array and to the model and compares them after every round. The
// fixed seed makes a failing round repeatable.
template <class Array, class Number>
void expectToBehaveLikeVector() {
  std::mt19937 random(1);
  Array array;
  std::vector<Number> model;
  for (int round = 0; round < 2000; ++round) {
    // Reaches two below and two past the valid range: with 3 elements the index runs from -2 to 4,
    // of which 0 to 2 are inside.
    const int index = static_cast<int>(random() % (model.size() + 4)) - 2;
    const bool isInside = index >= 0 && index < std::ssize(model);
    const auto value = static_cast<Number>(static_cast<int>(random() % 200) - 100);
    // Starts at 1 so that the check below proves getAt() writes 0 for an index outside.
    Number got = 1;
    ASSERT_EQ(array.getAt(index, got), isInside);
    ASSERT_EQ(got, isInside ? model[index] : 0);

    const unsigned operation = random() % 100;
    if (operation < 50) {
      ASSERT_TRUE(array.insertAt(index, value));
      // An insertion at an index outside the array appends instead of failing.
      model.insert(isInside ? model.begin() + index : model.end(), value);
    } else if (operation < 75) {
      ASSERT_EQ(array.deleteAt(index), isInside);
      if (isInside) model.erase(model.begin() + index);
    } else if (operation < 95) {
      ASSERT_EQ(array.updateAt(index, value), isInside);
      if (isInside) model[index] = value;
    } else if (model.size() < 200) {
      ASSERT_TRUE(array.append(array));
      // A vector may not insert a range of itself, so the model needs a copy, while the array has
      // to cope with itself as the source. The limit of 200 keeps the doubling in check.
      const std::vector<Number> before = model;
      model.insert(model.end(), before.begin(), before.end());
    } else {
      const Array copy = array;
      // An odd operation assigns the array to itself. Either way the contents must not change, so
      // the model stays as it is.
      array = operation % 2 == 0 ? copy : array;
    }
    ASSERT_EQ(elementsOf(array), model) << "round " << round;
  }
}

TEST(NumberArrays, BehaveLikeVectors) {
  expectToBehaveLikeVector<CDoubleArray, double>();
  expectToBehaveLikeVector<CFloatArray, float>();
  expectToBehaveLikeVector<CInt16Array, int16_t>();
  expectToBehaveLikeVector<CInt32Array, int32_t>();
}

TEST(NumberArrays, IntegersAreSearchedAndSortedBySignedValue) {
  CInt16Array array;
  for (const int16_t value : {7, 1, 7}) array.append(value);
  // The array is now 7, -1, 1, 7. A negative start searches from the front, and one past the end
  // finds nothing.
  array.insertAt(1, uint16_t{65535});
  EXPECT_EQ(array.valueAt(1), -1);
  EXPECT_EQ(array.uvalueAt(1), 65535);
  EXPECT_EQ(array.findValue(uint16_t{65535}, -3), 1);
  EXPECT_EQ(array.findValue(int16_t{7}, 1), 3);
  EXPECT_EQ(array.findValue(int16_t{7}, 99), -1);
  EXPECT_FALSE(array.deleteValue(8));
  // Removes only the first 7, as the sorted result still holds one.
  EXPECT_TRUE(array.deleteValue(7));
  array.append(int16_t{-2});
  array.sort();
  EXPECT_EQ(elementsOf(array), (std::vector<int16_t>{-2, -1, 1, 7}));
}

TEST(NumberArrays, GrowInStepsOfFiftyAndAreEmptiedByAFailure) {
  CInt32Array array;
  array.append(0);
  {
    const AllocationFailure failure;
    // The first append made room for 50 elements, so the next 49 succeed without memory.
    for (int i = 1; i < 50; ++i) array.append(i);
    array.preAlloc(10);
  }
  EXPECT_EQ(array.length(), 50);
  // The temporary lives until the end of the full expression, so the failure covers the append of
  // the 51st element and not the checks that follow.
  const bool appended = (AllocationFailure(), array.append(50));
  EXPECT_FALSE(appended);
  EXPECT_EQ(array.length(), 0);
  EXPECT_EQ(array.arrayPtr(), nullptr);
  EXPECT_FALSE(array.preAlloc(INT32_MAX));
}

TEST(NumberArrays, MoveOnlyRarelyWhileAMillionElementsAreAppended) {
  CDoubleArray array;
  int moves = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    const double* before = array.arrayPtr();
    array.append(i);
    moves += array.arrayPtr() != before;
  }
  EXPECT_EQ(array.valueAt(999'999), 999'999);
  // Steps of fifty alone would mean 20,000 enlargements, so nearly all of them must leave the
  // block where it is.
  EXPECT_LT(moves, 50);
}

/// "id=bytes " for each item.
std::string describe(const CByteBufferArray& blocks) {
  std::string text;
  for (int i = 0; i < blocks.length(); ++i) {
    int32_t id = 0;
    int32_t size = 0;
    const unsigned char* bytes = blocks.dataAt(i, id, size);
    text += std::to_string(id) + '=' + std::string(bytes, bytes + size) + ' ';
  }
  return text;
}

TEST(TaggedBlocks, AreEditedFoundAndSortedStably) {
  CByteBufferArray blocks;
  blocks.append("c", 3, 1);
  blocks.insertAt(0, "aa", 3, 2);
  blocks.insertAt(-1, "xyz", 9, 3);
  blocks.insertAt(1, "b", -1, 1);
  // Refused are a size of 0, null data, an index equal to the length and a negative size. Each
  // call must return false for the next to run.
  EXPECT_FALSE(blocks.append("", 5, 0) || blocks.append(nullptr, 5, 1) || blocks.updateAt(4, "q", 5, 1) ||
               blocks.updateAt(0, "q", 5, -1) || blocks.deleteAt(4));
  // The source lies inside the block being replaced: "xyz" becomes its own tail "yz".
  EXPECT_TRUE(blocks.updateAt(3, blocks.dataAt(3) + 1, 2, 2));
  EXPECT_EQ(describe(blocks), "3=aa -1=b 3=c 2=yz ");

  int32_t size = -1;
  EXPECT_EQ(blocks.findId(3, size), blocks.dataAt(0));
  EXPECT_EQ(size, 2);
  EXPECT_EQ(blocks.findId(4, size), nullptr);
  EXPECT_EQ(size, 0);

  const CByteBufferArray& same = blocks;
  blocks = same;
  EXPECT_TRUE(blocks.deleteAt(1) && blocks.append(same));
  (AllocationFailure(), blocks.sortById());
  EXPECT_EQ(describe(CByteBufferArray(blocks)), "2=yz 2=yz 3=aa 3=c 3=aa 3=c ");
}

TEST(TaggedBlocks, AppendingAListReportsEveryLoss) {
  CByteBufferArray original;
  original.append("a", 1, 1);
  original.append("b", 2, 1);
  CByteBufferArray blocks = original;
  failEachAllocation([&] { return blocks.append(blocks); },
                     [&](bool appended, bool failed) {
                       EXPECT_EQ(appended, !failed);
                       EXPECT_EQ(describe(blocks) == "1=a 2=b 1=a 2=b ", !failed);
                       // Every attempt appends the list to itself, so it has to start from the two
                       // original items again.
                       blocks = original;
                     });
}

}  // namespace
}  // namespace tervane::test

#include "database/engine/tree/key_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace tervane::test {
namespace {

using db::firstNumberNotBelow;
using db::KeyNumbers;

TEST(KeyNumbers, AreSearchedAsLowerBoundSearchesThem) {
  // Runs of equal numbers, gaps, and every count up to past what a slot holds.
  for (size_t count = 0; count <= KeyNumbers::kInSlot + 9; ++count) {
    std::vector<uint64_t> numbers;
    for (size_t i = 0; i < count; ++i) numbers.push_back(i / 3 * 4 + (uint64_t{1} << 40));
    std::vector<uint64_t> probes = {0, ~uint64_t{0}};
    for (const uint64_t number : numbers) probes.insert(probes.end(), {number - 1, number, number + 1});
    for (const uint64_t probe : probes)
      EXPECT_EQ(firstNumberNotBelow(numbers, probe),
                static_cast<size_t>(std::ranges::lower_bound(numbers, probe) - numbers.begin()))
          << count << " " << probe;
  }
}

// A damaged page's numbers may be in any order; the search must then still end where it always ended.
TEST(KeyNumbers, OutOfOrderAreSearchedAsLowerBoundSearchesThem) {
  std::mt19937_64 random(5);
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint64_t> numbers(random() % (KeyNumbers::kInSlot + 9));
    for (uint64_t& number : numbers) number = random() % 16;
    const uint64_t probe = random() % 18;
    EXPECT_EQ(firstNumberNotBelow(numbers, probe),
              static_cast<size_t>(std::ranges::lower_bound(numbers, probe) - numbers.begin()))
        << round;
  }
}

TEST(KeyNumbers, KeepTheirValuesInTheSlotAndBeyondIt) {
  KeyNumbers numbers;
  for (const size_t count :
       {size_t{3}, KeyNumbers::kInSlot, KeyNumbers::kInSlot + 1, size_t{500}, size_t{1}}) {
    const std::span<uint64_t> keys = numbers.resize(count);
    ASSERT_EQ(keys.size(), count);
    for (size_t i = 0; i < count; ++i) keys[i] = count * 1000 + i;
    const std::span<const uint64_t> kept = numbers.keys();
    ASSERT_EQ(kept.size(), count);
    EXPECT_EQ(kept.data(), keys.data());
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(kept[i], count * 1000 + i);
  }
}

}  // namespace
}  // namespace tervane::test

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
    for (const uint64_t probe : probes) {
      const auto lowerBound = static_cast<size_t>(std::ranges::lower_bound(numbers, probe) - numbers.begin());
      EXPECT_EQ(firstNumberNotBelow(numbers, probe), lowerBound) << count << " " << probe;
      EXPECT_EQ(db::firstAscendingNotBelow(numbers, probe), lowerBound) << count << " " << probe;
    }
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

TEST(KeyNumbers, LeadASearchOfASlotWhereLowerBoundLedItInOrAnyOrder) {
  // A sound page's keys ascend, a damaged page's may lie in any order; either way a fetch must reach the
  // record that it always reached. Keys here are bare numeric ids, four bytes each.
  db::FileHeader header;
  header.idKind = db::kIdKindNumeric;
  header.keyKind = db::kKeyObjectOnly;
  std::mt19937 random(5);
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint32_t> ids(1 + random() % (KeyNumbers::kInSlot + 9));
    for (uint32_t& id : ids) id = random() % 40;
    if (round % 2 == 0) std::ranges::sort(ids);
    db::DataSlot slot;
    const ByteView stored(reinterpret_cast<const uint8_t*>(ids.data()), ids.size() * sizeof(uint32_t));
    slot.items.append(stored, [](ByteView) { return int{sizeof(uint32_t)}; });
    const auto keyAt = [&](int i) { return slot.items[i].data(); };
    for (uint32_t probe = 0; probe < 42; probe += 1 + random() % 5) {
      const db::SoughtKey wanted(header, ByteView(reinterpret_cast<const uint8_t*>(&probe), sizeof probe));
      ASSERT_EQ(db::firstNumberNotBelow(slot, header, wanted, keyAt),
                std::ranges::lower_bound(ids, probe) - ids.begin())
          << ::testing::PrintToString(ids) << " " << probe;
    }
  }
}

// Every order of few numbers, sorted or not, and every probe among and around them; the search of
// ascending numbers only where they ascend.
TEST(KeyNumbers, FewAreSearchedAsLowerBoundSearchesThemInAnyOrder) {
  constexpr uint64_t kValues = 4;
  for (size_t count = 0; count <= 7; ++count) {
    std::vector<uint64_t> numbers(count, 0);
    // The next array, counting in base kValues; false after the last.
    const auto next = [&] {
      for (uint64_t& number : numbers) {
        if (++number < kValues) return true;
        number = 0;
      }
      return false;
    };
    do {
      const bool ascending = std::ranges::is_sorted(numbers);
      for (uint64_t probe = 0; probe <= kValues; ++probe) {
        const auto lowerBound =
            static_cast<size_t>(std::ranges::lower_bound(numbers, probe) - numbers.begin());
        ASSERT_EQ(firstNumberNotBelow(numbers, probe), lowerBound)
            << testing::PrintToString(numbers) << " " << probe;
        if (ascending) {
          ASSERT_EQ(db::firstAscendingNotBelow(numbers, probe), lowerBound)
              << testing::PrintToString(numbers) << " " << probe;
        }
      }
    } while (next());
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

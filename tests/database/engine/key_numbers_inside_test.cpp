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

// A search tells a found key by its number alone, so numbers must be equal exactly where idCompare() finds
// the keys equal, and sort as it sorts them, for every class length that keys have numbers for.
TEST(KeyNumbers, OrderAndMatchAsTheKeysDoForEveryClassLength) {
  const uint8_t edges[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
  std::mt19937 random(3);
  const auto anyByte = [&] { return random() % 2 ? edges[random() % std::size(edges)] : uint8_t(random()); };
  for (const int16_t keyKind : {db::kKeyClassAndObject, db::kKeyObjectOnly}) {
    for (int16_t classLength = 0; classLength <= db::kMostClassBytesInKeyNumber; ++classLength) {
      db::FileHeader header;
      header.version = db::kVersionZb4;
      header.idKind = db::kIdKindNumeric;
      header.keyKind = keyKind;
      header.classIdLength = classLength;
      header.objectIdLength = sizeof(uint32_t);
      ASSERT_TRUE(db::hasKeyNumbers(header));
      const size_t length = db::sortedClassBytes(header) + sizeof(uint32_t);
      for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> a(length), b(length);
        for (uint8_t& byte : a) byte = anyByte();
        // Often the same key, or one that differs in a single byte.
        b = a;
        if (round % 3 != 0) b[random() % length] = anyByte();
        const int order = db::idCompare(header, a.data(), b.data());
        const uint64_t first = db::keyNumber(header, a.data());
        const uint64_t second = db::keyNumber(header, b.data());
        ASSERT_EQ((first > second) - (first < second), (order > 0) - (order < 0))
            << keyKind << " " << classLength << " " << testing::PrintToString(a) << " "
            << testing::PrintToString(b);
      }
    }
  }
  db::FileHeader longClass;
  longClass.idKind = db::kIdKindNumeric;
  longClass.keyKind = db::kKeyClassAndObject;
  longClass.classIdLength = db::kMostClassBytesInKeyNumber + 1;
  EXPECT_FALSE(db::hasKeyNumbers(longClass));
}

// Numbers taken by one search must not serve the next once a key has changed in place, even where the count
// of items stayed and the slot was never marked dirty.
TEST(KeyNumbers, AreTakenAnewAfterAKeyChangesInPlace) {
  db::FileHeader header;
  header.idKind = db::kIdKindNumeric;
  header.keyKind = db::kKeyObjectOnly;
  db::DataSlot slot;
  const uint32_t ids[] = {10, 20, 30};
  slot.items.append(ByteView(reinterpret_cast<const uint8_t*>(ids), sizeof ids),
                    [](ByteView) { return int{sizeof(uint32_t)}; });
  const auto keyAt = [&](int i) { return slot.items[i].data(); };
  const auto numberOf = [&](uint32_t id) {
    return db::SoughtKey(header, ByteView(reinterpret_cast<const uint8_t*>(&id), sizeof id)).number;
  };
  ASSERT_EQ(db::keyNumbersOf(slot, header, keyAt)[1], numberOf(20));
  storeUnaligned<uint32_t>(slot.items.resize(1, sizeof(uint32_t)), 25);
  const std::span<const uint64_t> numbers = db::keyNumbersOf(slot, header, keyAt);
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_EQ(numbers[1], numberOf(25));
  EXPECT_EQ(db::firstNumberNotBelow(slot, numbers, numberOf(20)), 1);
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

// An index page's many numbers are searched near where an even spread puts the one sought. Whatever the
// spread and however far from even the numbers lie (runs of equals, clusters, one far beyond the others as
// the end record's is), the search must end where the lower bound does; through a slot as well.
TEST(KeyNumbers, ManyAscendingAreSearchedNearAGuessAsLowerBoundSearchesThem) {
  std::mt19937_64 random(11);
  const auto lowerBound = [](const std::vector<uint64_t>& numbers, uint64_t probe) {
    return static_cast<size_t>(std::ranges::lower_bound(numbers, probe) - numbers.begin());
  };
  for (int round = 0; round < 3000; ++round) {
    const size_t count = db::kNear + 2 + random() % 600;
    std::vector<uint64_t> numbers(count);
    const uint64_t step = 1 + random() % (round % 4 == 0 ? 3 : 1000);
    for (size_t i = 0; i < count; ++i) {
      const uint64_t gap = round % 3 == 0 ? random() % (2 * step) : (random() % 8 == 0 ? step * 50 : step);
      numbers[i] = (i == 0 ? uint64_t{1} << 32 : numbers[i - 1]) + (random() % 5 == 0 ? 0 : gap);
    }
    if (round % 2 == 0) numbers.back() = ~uint64_t{0} >> 1;
    const float spreads[] = {
        0.0f, 1e-9f, static_cast<float>(count - 2) / static_cast<float>(numbers[count - 2] - numbers[0] + 1),
        1.0f, 1e9f};
    for (int probeRound = 0; probeRound < 20; ++probeRound) {
      const uint64_t probe = probeRound == 0   ? 0
                             : probeRound == 1 ? ~uint64_t{0}
                                               : numbers[random() % count] + random() % 3 - 1;
      for (const float spread : spreads)
        ASSERT_EQ(db::firstAscendingNotBelowNear(numbers, spread, probe), lowerBound(numbers, probe))
            << round << " " << probe << " " << spread;
    }

    db::FileHeader header;
    header.idKind = db::kIdKindNumeric;
    header.keyKind = db::kKeyObjectOnly;
    std::vector<uint32_t> ids(count);
    for (size_t i = 0; i < count; ++i) ids[i] = static_cast<uint32_t>(numbers[i] - numbers[0]);
    std::ranges::sort(ids);
    db::IndexSlot slot;
    slot.items.append(ByteView(reinterpret_cast<const uint8_t*>(ids.data()), ids.size() * sizeof(uint32_t)),
                      [](ByteView) { return int{sizeof(uint32_t)}; });
    const auto keyAt = [&](int i) { return slot.items[i].data(); };
    for (int probeRound = 0; probeRound < 10; ++probeRound) {
      const uint32_t probe = ids[random() % count] + static_cast<uint32_t>(random() % 3) - 1;
      const db::SoughtKey wanted(header, ByteView(reinterpret_cast<const uint8_t*>(&probe), sizeof probe));
      ASSERT_EQ(db::firstNumberNotBelow(slot, header, wanted, keyAt),
                std::ranges::lower_bound(ids, probe) - ids.begin())
          << round << " " << probe;
    }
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

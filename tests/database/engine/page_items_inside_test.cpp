#include "database/engine/tree/page_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <random>
#include <vector>

#include "tests/support/allocation_failure.h"

namespace tervane::test {
namespace {

using db::ItemEnds;
using db::PageBytes;
using db::PageItems;

/// The same work on a vector of bytes, which the page's bytes must match in content and in capacity, since
/// the memory-failure tests count the allocations that growth makes.
TEST(PageBytes, HoldAndGrowAsAVectorOfBytesDoes) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    PageBytes bytes;
    std::vector<uint8_t> model;
    for (int step = 0; step < 60; ++step) {
      const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
      const size_t length = random() % (step % 7 == 0 ? 3000 : 40);
      switch (random() % 6) {
        case 0: {
          std::vector<uint8_t> stored(length);
          for (uint8_t& byte : stored) byte = static_cast<uint8_t>(random());
          bytes.append(stored.data(), stored.size());
          model.insert(model.end(), stored.begin(), stored.end());
          break;
        }
        case 1: {
          uint8_t* gap = bytes.insert(at, length);
          ASSERT_TRUE(std::all_of(gap, gap + length, [](uint8_t byte) { return byte == 0; }));
          std::fill_n(gap, length, static_cast<uint8_t>(step));
          model.insert(model.begin() + at, length, static_cast<uint8_t>(step));
          break;
        }
        case 2: {
          const size_t erased = std::min(length, model.size() - at);
          bytes.erase(at, erased);
          model.erase(model.begin() + at, model.begin() + at + erased);
          break;
        }
        case 3:
          bytes.reserve(model.size() + length);
          model.reserve(model.size() + length);
          break;
        case 4: {
          // Bytes of its own, which growth moves away from under the copy.
          const std::vector<uint8_t> copied(model.begin() + at,
                                            model.begin() + at + std::min(length, model.size() - at));
          bytes.append(bytes.data() + at, copied.size());
          model.insert(model.end(), copied.begin(), copied.end());
          break;
        }
        default:
          if (step % 13 == 0) {
            bytes.clear();
            model.clear();
          }
      }
      ASSERT_EQ(bytes.capacity(), model.capacity()) << round << " " << step;
      ASSERT_EQ(std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size()), model)
          << round << " " << step;
    }
  }
}

// Growth that the heap refuses, or that no capacity could hold, throws and leaves the bytes and their
// capacity as they were.
TEST(PageBytes, KeepTheirBytesWhenGrowthFails) {
  constexpr size_t kHuge = SIZE_MAX - 4;
  const std::vector<uint8_t> more(64, 7);
  const std::vector<std::pair<const char*, std::function<void(PageBytes&)>>> growths = {
      {"reserve beyond any size", [](PageBytes& bytes) { bytes.reserve(kHuge); }},
      {"insert beyond any size", [](PageBytes& bytes) { bytes.insert(1, kHuge); }},
      {"append beyond any size", [&](PageBytes& bytes) { bytes.append(more.data(), kHuge); }},
      {"reserve refused",
       [](PageBytes& bytes) {
         const AllocationFailure failure;
         bytes.reserve(bytes.capacity() + 1);
       }},
      {"insert refused",
       [](PageBytes& bytes) {
         const AllocationFailure failure;
         bytes.insert(1, bytes.capacity());
       }},
      {"append of its own bytes refused",
       [](PageBytes& bytes) {
         const AllocationFailure failure;
         bytes.append(bytes.data(), bytes.size());
       }},
  };
  for (const auto& [name, grow] : growths) {
    PageBytes bytes;
    bytes.append(more.data(), 40);
    std::fill_n(bytes.insert(0, 24), 24, 3);
    const std::vector<uint8_t> before(bytes.data(), bytes.data() + bytes.size());
    const size_t capacity = bytes.capacity();
    EXPECT_THROW(grow(bytes), std::bad_alloc) << name;
    EXPECT_EQ(std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size()), before) << name;
    EXPECT_EQ(bytes.capacity(), capacity) << name;
  }
}

std::vector<int32_t> endsOf(const ItemEnds& ends) { return {ends.data(), ends.data() + ends.size()}; }

/// The same work on a vector, which the ends must match; while they fit in the object they stay there, and
/// a block of their own, once made, is kept as a vector keeps its capacity.
TEST(ItemEnds, HoldAsAVectorDoesInTheObjectAndBeyondIt) {
  std::mt19937 random(13);
  for (int round = 0; round < 300; ++round) {
    ItemEnds ends;
    const auto* object = reinterpret_cast<const uint8_t*>(&ends);
    std::vector<int32_t> model;
    bool grown = false;
    for (int step = 0; step < 80; ++step) {
      const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
      const size_t count = random() % (step % 9 == 0 ? 150 : 12);
      std::vector<int32_t> more(count);
      for (int32_t& end : more) end = static_cast<int32_t>(random());
      switch (random() % 6) {
        case 0:
          ends.push_back(more.empty() ? step : more[0]);
          model.push_back(more.empty() ? step : more[0]);
          break;
        case 1:
          ends.insert(at, more.data(), more.size());
          model.insert(model.begin() + at, more.begin(), more.end());
          break;
        case 2:
          if (!more.empty()) {
            ends.insert(at, more[0]);
            model.insert(model.begin() + at, more[0]);
          }
          break;
        case 3: {
          const size_t erased = std::min(count, model.size() - at);
          ends.erase(at, erased);
          model.erase(model.begin() + at, model.begin() + at + erased);
          break;
        }
        case 4:
          ends.reserve(model.size() + count);
          model.reserve(model.size() + count);
          break;
        default:
          if (step % 11 == 0) {
            ends.clear();
            model.clear();
          }
      }
      grown = grown || model.size() > ItemEnds::kInObject || ends.capacity() > ItemEnds::kInObject;
      const auto* data = reinterpret_cast<const uint8_t*>(ends.data());
      ASSERT_EQ(data >= object && data < object + sizeof ends, !grown) << round << " " << step;
      ASSERT_GE(ends.capacity(), model.size());
      ASSERT_EQ(endsOf(ends), model) << round << " " << step;
    }
  }
}

// Growth that the heap refuses, in the object or from a block of their own, throws and leaves the ends and
// their capacity as they were.
TEST(ItemEnds, KeepTheirEndsWhenGrowthFails) {
  const std::vector<int32_t> more(200, 7);
  const std::vector<std::pair<const char*, std::function<void(ItemEnds&)>>> growths = {
      {"reserve", [](ItemEnds& ends) { ends.reserve(ends.capacity() + 1); }},
      {"reserve beyond any size", [](ItemEnds& ends) { ends.reserve(SIZE_MAX / 2); }},
      {"push", [](ItemEnds& ends) { ends.push_back(1); }},
      {"insert", [&](ItemEnds& ends) { ends.insert(1, more.data(), ends.capacity()); }},
  };
  for (const size_t filled : {ItemEnds::kInObject, 3 * ItemEnds::kInObject}) {
    for (const auto& [name, grow] : growths) {
      ItemEnds ends;
      ends.reserve(filled);
      for (size_t i = 0; i < filled; ++i) ends.push_back(static_cast<int32_t>(i * 3));
      const std::vector<int32_t> before = endsOf(ends);
      const size_t capacity = ends.capacity();
      ASSERT_EQ(capacity, filled);
      EXPECT_THROW(
          {
            const AllocationFailure failure;
            grow(ends);
          },
          std::bad_alloc)
          << name << " " << filled;
      EXPECT_EQ(endsOf(ends), before) << name << " " << filled;
      EXPECT_EQ(ends.capacity(), capacity) << name << " " << filled;
    }
  }
}

std::vector<std::vector<uint8_t>> itemsOf(const PageItems& items) {
  std::vector<std::vector<uint8_t>> all;
  for (int i = 0; i < items.count(); ++i) all.emplace_back(items[i].begin(), items[i].end());
  return all;
}

// A page read into the room that the items offer is taken where it lies, and gives the items that appending
// a copy of it gives; so does one whose items start further on, as a root page's do, which are moved to the
// front. Items that are not empty, or too small for the page, offer no room.
TEST(PageItems, TakeAPageReadIntoTheirRoomAsACopyOfIt) {
  constexpr int kPageSize = 512;
  constexpr int kHead = 3;
  const auto lengthOf = [](ByteView rest) {
    return std::min<int>(1 + rest[0] % 50, static_cast<int>(rest.size()));
  };
  std::mt19937 random(12);
  for (int round = 0; round < 50; ++round) {
    for (const int longerHead : {0, 4}) {
      std::vector<uint8_t> page(kPageSize);
      for (uint8_t& byte : page) byte = static_cast<uint8_t>(random());
      const ByteView stored = ByteView(page).subspan(kHead + longerHead);

      PageItems copied;
      copied.reserve(kPageSize, 0);
      ASSERT_EQ(copied.append(stored, lengthOf), 0);

      PageItems read;
      EXPECT_EQ(read.pageRoom(kHead, kPageSize), nullptr);
      read.reserve(kPageSize, 0);
      uint8_t* room = read.pageRoom(kHead, kPageSize);
      ASSERT_NE(room, nullptr);
      std::copy(page.begin(), page.end(), room);
      ASSERT_EQ(read.append(ByteView(room + kHead + longerHead, stored.size()), lengthOf), 0);
      EXPECT_EQ(read.bytes().data(), room + kHead);
      EXPECT_EQ(itemsOf(read), itemsOf(copied)) << round << " " << longerHead;
      EXPECT_EQ(read.pageRoom(kHead, kPageSize), nullptr);

      read.clear();
      EXPECT_EQ(read.pageRoom(kHead, kPageSize), room);
      EXPECT_EQ(read.pageRoom(PageBytes::kFrontRoom + 1, kPageSize), nullptr);
      EXPECT_EQ(read.pageRoom(kHead, kPageSize * 2), nullptr);
    }
  }
}

}  // namespace
}  // namespace tervane::test

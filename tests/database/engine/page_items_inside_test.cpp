/*
 * Drives the bytes and the items of a page through seeded work and compares them with plain
 * vectors. The tests of random work apply each change to the object and to a model of it, then
 * compare the two after every step, so a failure names the round and step that broke it. The other
 * two set up one state at a time: growth that must throw, and a page read straight into the memory
 * that the items lend out.
 */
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
      // The end counts as a place too: with 5 bytes held, this gives 0 to 5. An empty model gives
      // 0 without drawing a number.
      const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
      const size_t length = random() % (step % 7 == 0 ? 3000 : 40);
      switch (random() % 6) {
        case 0: {
          std::vector<uint8_t> stored(length);
          for (uint8_t& byte : stored) byte = static_cast<uint8_t>(random());
          bytes.append(stored.data(), stored.size());
          // The whole length goes in with one call on each side, because capacity depends on how
          // growth is split: 40 bytes added one at a time can end with more capacity than 40 added
          // at once.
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
          // Cut to what lies behind the place: with 10 bytes, place 8 and length 30, 2 are erased,
          // and at the end none.
          const size_t erased = std::min(length, model.size() - at);
          bytes.erase(at, erased);
          model.erase(model.begin() + at, model.begin() + at + erased);
          break;
        }
        case 3:
          // Often asks for less than the capacity already there, which must then stay as it is.
          bytes.reserve(model.size() + length);
          model.reserve(model.size() + length);
          break;
        case 4: {
          // Bytes of its own, which growth moves away from under the copy.
          const std::vector<uint8_t> copied(model.begin() + at,
                                            model.begin() + at + std::min(length, model.size() - at));
          bytes.append(bytes.data() + at, copied.size());
          // The model takes a separate copy, since a vector must not be given a range of itself to
          // insert.
          model.insert(model.end(), copied.begin(), copied.end());
          break;
        }
        default:
          // Clearing is kept rare so that the bytes can grow long between clears. A vector keeps
          // its capacity when cleared, so the page's bytes must too.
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
  // Added to the 64 bytes held, this wraps around to 59, which looks as if it fitted. Growth has
  // to notice that before it moves a byte or reads the source, which has only 64.
  constexpr size_t kHuge = SIZE_MAX - 4;
  const std::vector<uint8_t> more(64, 7);
  const std::vector<std::pair<const char*, std::function<void(PageBytes&)>>> growths = {
      {"reserve beyond any size", [](PageBytes& bytes) { bytes.reserve(kHuge); }},
      {"insert beyond any size", [](PageBytes& bytes) { bytes.insert(1, kHuge); }},
      {"append beyond any size", [&](PageBytes& bytes) { bytes.append(more.data(), kHuge); }},
      {"reserve refused",
       [](PageBytes& bytes) {
         // Ends with the lambda, so it is gone before the comparisons after the throw allocate
         // vectors of their own.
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
         // The refusal is met only if growth is needed, so the 128 bytes wanted must exceed the
         // capacity that the setup below leaves.
         bytes.append(bytes.data(), bytes.size());
       }},
  };
  for (const auto& [name, grow] : growths) {
    PageBytes bytes;
    bytes.append(more.data(), 40);
    // Gives 24 bytes of 3 in front of 40 of 7, so that bytes shifted before the throw show up in
    // the comparison.
    std::fill_n(bytes.insert(0, 24), 24, 3);
    const std::vector<uint8_t> before(bytes.data(), bytes.data() + bytes.size());
    const size_t capacity = bytes.capacity();
    // Sizes beyond any capacity must throw this as well, where a vector would throw
    // std::length_error, which is not derived from it.
    EXPECT_THROW(grow(bytes), std::bad_alloc) << name;
    EXPECT_EQ(std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size()), before) << name;
    EXPECT_EQ(bytes.capacity(), capacity) << name;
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
  // Takes an item's length from its first byte, from 1 to 50, cut to what is left: a first byte of
  // 130 gives 31, or 10 if only 10 bytes remain. It is never 0 and never too long, so random bytes
  // always divide into whole items.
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
      // With the longer head the items start 4 bytes behind the front, so 505 bytes move down over
      // a range that overlaps their own.
      ASSERT_EQ(read.append(ByteView(room + kHead + longerHead, stored.size()), lengthOf), 0);
      // Holds for both heads: the room starts 3 bytes before the items' bytes, so the shorter head
      // falls in front of them and the items need no move.
      EXPECT_EQ(read.bytes().data(), room + kHead);
      EXPECT_EQ(itemsOf(read), itemsOf(copied)) << round << " " << longerHead;
      EXPECT_EQ(read.pageRoom(kHead, kPageSize), nullptr);

      read.clear();
      // Clearing keeps the block, so the same room is offered again. The two refusals after it
      // therefore come from the sizes asked for and not from items still held.
      EXPECT_EQ(read.pageRoom(kHead, kPageSize), room);
      EXPECT_EQ(read.pageRoom(PageBytes::kFrontRoom + 1, kPageSize), nullptr);
      EXPECT_EQ(read.pageRoom(kHead, kPageSize * 2), nullptr);
    }
  }
}

/// Random work on two pages' items, moving items between them, which must match a model of them item by item
/// while their bytes and ends grow, shrink and move.
TEST(PageItems, HoldTheirItemsAsAModelOfThemDoes) {
  using Model = std::vector<std::vector<uint8_t>>;
  const auto lengthOf = [](ByteView rest) {
    return std::min<int>(1 + rest[0] % 7, static_cast<int>(rest.size()));
  };
  std::mt19937 random(14);
  for (int round = 0; round < 60; ++round) {
    PageItems items[2];
    Model models[2];
    for (int step = 0; step < 120; ++step) {
      const int which = static_cast<int>(random() % 2);
      PageItems& page = items[which];
      Model& model = models[which];
      const int count = static_cast<int>(model.size());
      // Stops at the last item, so an insertion lands behind all others only when there are none.
      const int index = count == 0 ? 0 : static_cast<int>(random() % count);
      // May be 0, which makes empty items; appending never does, as its lengths start at 1.
      const int length = static_cast<int>(random() % 9);
      switch (random() % 8) {
        case 0: {
          std::vector<uint8_t> stored(random() % (step % 10 == 0 ? 600 : 40));
          for (uint8_t& byte : stored) byte = static_cast<uint8_t>(random());
          ASSERT_EQ(page.append(stored, lengthOf), 0);
          // Splits the same bytes by the same rule, so the model's item borders are worked out
          // apart from the page's.
          for (size_t done = 0; done < stored.size();) {
            const size_t next = done + lengthOf(ByteView(stored).subspan(done));
            model.emplace_back(stored.begin() + done, stored.begin() + next);
            done = next;
          }
          break;
        }
        case 1:
          std::fill_n(page.insertAt(index, length), length, static_cast<uint8_t>(step));
          model.insert(model.begin() + index, std::vector<uint8_t>(length, static_cast<uint8_t>(step)));
          break;
        case 2:
          if (count == 0) break;
          // Writes the whole item anew, so nothing is checked here about what resizing leaves in
          // it.
          std::fill_n(page.resize(index, length), length, static_cast<uint8_t>(step + 1));
          model[index].assign(length, static_cast<uint8_t>(step + 1));
          break;
        case 3:
          if (count == 0) break;
          page.deleteAt(index);
          model.erase(model.begin() + index);
          break;
        case 4: {
          // Ranges from no items to all that the other page has. They go behind this page's items
          // in their order, and the other page loses them.
          const int taken = static_cast<int>(random() % (models[1 - which].size() + 1));
          page.takeLeading(items[1 - which], taken);
          Model& source = models[1 - which];
          model.insert(model.end(), source.begin(), source.begin() + taken);
          source.erase(source.begin(), source.begin() + taken);
          break;
        }
        case 5:
          // Moves all of the other page's items before this page's own, in their order, and leaves
          // the other empty.
          page.takeInFront(items[1 - which]);
          model.insert(model.begin(), models[1 - which].begin(), models[1 - which].end());
          models[1 - which].clear();
          break;
        case 6:
          page.reserve(page.size() + static_cast<int>(random() % 300),
                       count + static_cast<int>(random() % 100));
          break;
        default:
          if (step % 17 == 0) {
            page.clear();
            model.clear();
          }
      }
      // Both pages are compared, since a move changes the two at once.
      for (int i = 0; i < 2; ++i) ASSERT_EQ(itemsOf(items[i]), models[i]) << round << " " << step << " " << i;
    }
  }
}

}  // namespace
}  // namespace tervane::test

#pragma once

// A search of a page held in memory spends its time waiting for the items that it compares; the numbers of
// their keys lie together. The first search of a clean page takes them, so that a page that is only walked
// through or changed costs nothing more. Keys have numbers where ids are numeric behind at most four sorted
// class bytes.

#include <algorithm>
#include <cstdint>
#include <span>

#include "database/engine/tree/key.h"
#include "database/engine/tree/page_cache.h"
#include "foundation/memory/guard.h"
#include "foundation/memory/prefetch.h"

namespace tervane::db {

inline constexpr int kMostClassBytesInKeyNumber = 4;

inline int sortedClassBytes(const FileHeader& header) {
  return header.sortsByClass() ? header.classIdLength : 0;
}

inline bool hasKeyNumbers(const FileHeader& header) {
  return header.hasNumericIds() && sortedClassBytes(header) <= kMostClassBytesInKeyNumber;
}

/// Sorts like idCompare(): the class bytes, unsigned, in front of the numeric id. `sorted` holds
/// `classBytes`, at most four, and the id's four.
inline uint64_t keyNumber(const int classBytes, const uint8_t* sorted) {
  // The first four bytes, which a key always has, read in their order; the class is their first ones. One
  // word for any class length, since every fetch and every key of a page coming in is numbered here.
  const uint64_t leading =
      uint64_t{sorted[0]} << 24 | uint64_t{sorted[1]} << 16 | uint64_t{sorted[2]} << 8 | uint64_t{sorted[3]};
  return leading >> (32 - 8 * classBytes) << 32 | loadUnaligned<uint32_t>(sorted + classBytes);
}
inline uint64_t keyNumber(const FileHeader& header, const uint8_t* sorted) {
  return keyNumber(sortedClassBytes(header), sorted);
}

/// A sorted key to search for, and its number where keys have numbers, worked out once for every level.
struct SoughtKey {
  SoughtKey(const FileHeader& header, ByteView sorted)
      : key(sorted), number(hasKeyNumbers(header) ? keyNumber(header, sorted.data()) : 0) {}

  ByteView key;
  uint64_t number;
};

/// The slot's keys as numbers; empty where they have none, and while the page is changed. `keyAt(i)` gives
/// the sorted part of item i.
template <class KeyAt>
std::span<const uint64_t> keyNumbersOf(const PageSlot& slot, const FileHeader& header, KeyAt keyAt);

/// Notes what follows from the slot's `keys` (its numbers, each that of the item's key), as they belong to
/// its items now.
void takeKeyNumbers(const PageSlot& slot, std::span<const uint64_t> keys);

/// The numbers that a search took of the slot's keys as they are now; empty where it took none.
inline std::span<const uint64_t> takenKeyNumbers(const PageSlot& slot) {
  const KeyNumbers& numbers = slot.keyNumbers;
  const auto count = static_cast<size_t>(slot.items.count());
  if (numbers.version == slot.items.version() && numbers.keys().size() == count && count > 0)
    return numbers.keys();
  return {};
}

/// The step by which `keys` rise, where they rise by one step over `items` that are all as long as the
/// first; 0 where they do not, or the step passes 32 bits.
inline uint32_t evenStepOf(std::span<const uint64_t> keys, const PageItems& items) {
  if (keys.size() < 2 || keys[1] <= keys[0] || keys[1] - keys[0] > UINT32_MAX) return 0;
  const uint64_t step = keys[1] - keys[0];
  const int length = items.offset(1);
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i] - keys[i - 1] != step ||
        items.offset(static_cast<int>(i) + 1) - items.offset(static_cast<int>(i)) != length)
      return 0;
  return static_cast<uint32_t>(step);
}

template <class KeyAt>
std::span<const uint64_t> keyNumbersOf(const PageSlot& slot, const FileHeader& header, KeyAt keyAt) {
  if (const std::span<const uint64_t> taken = takenKeyNumbers(slot); !taken.empty()) return taken;
  KeyNumbers& numbers = slot.keyNumbers;
  const auto count = static_cast<size_t>(slot.items.count());
  if (slot.dirty || !hasKeyNumbers(header)) return {};
  if (numbers.measuredVersion == slot.items.version() && numbers.keys().size() == count && count > 0) {
    takeKeyNumbers(slot, numbers.keys());
    return numbers.keys();
  }
  std::span<uint64_t> keys;
  if (!guarded(false, [&] { return keys = numbers.resize(count), true; })) return {};
  for (size_t i = 0; i < count; ++i) keys[i] = keyNumber(header, keyAt(static_cast<int>(i)));
  takeKeyNumbers(slot, keys);
  return keys;
}

inline void takeKeyNumbers(const PageSlot& slot, std::span<const uint64_t> keys) {
  KeyNumbers& numbers = slot.keyNumbers;
  const size_t count = keys.size();
  numbers.ascending = std::ranges::is_sorted(keys);
  numbers.evenStep = evenStepOf(keys, slot.items);
  // Without the last key, which on the last page of a level is the end record's, far beyond the others.
  numbers.spread = count > 2 && keys[count - 2] > keys.front()
                       ? static_cast<float>(count - 2) / static_cast<float>(keys[count - 2] - keys.front())
                       : 0.0f;
  numbers.version = slot.items.version();
}

/// The index of the first of `numbers` that is not below `number`, with no branch on the comparisons but
/// the loop's end, since the keys that fetches ask for come in no order. It looks at the very numbers that
/// std::lower_bound looks at, in its order, so that a damaged page whose numbers are out of order gives what
/// it always gave; their count depends on what it meets by one step at most.
inline size_t firstNumberNotBelow(std::span<const uint64_t> numbers, uint64_t number) {
  size_t first = 0;
  for (size_t left = numbers.size(); left > 0;) {
    const size_t half = left / 2;
    // Below: the search goes on past the middle, over left - half - 1 numbers; else over half of them.
    const size_t below = numbers[first + half] < number;
    first += (half + 1) & (0 - below);
    left = half - (below & ~left & 1);
  }
  return first;
}

/// The same for `numbers` that ascend, in half the time or less: its halvings take the same count of steps
/// whatever they meet, so that the end of the loop is foreseen too. Out of order, it ends elsewhere.
inline size_t firstAscendingNotBelow(std::span<const uint64_t> numbers, uint64_t number) {
  if (numbers.empty()) return 0;
  const uint64_t* base = numbers.data();
  for (size_t left = numbers.size(); left > 1;) {
    const size_t half = left / 2;
    base = base[half] < number ? base + half : base;
    left -= half;
  }
  return static_cast<size_t>(base - numbers.data()) + (*base < number);
}

/// The same for more than `kNear` + 1 ascending `numbers`, first among the `kNear` around the place that
/// `spread` (places per unit of number) gives, and over all of them where the one sought lies elsewhere.
/// The keys of an index page lie about evenly, so this mostly waits for three loads and four halvings where
/// the halvings of all would wait for nine or more, one after the other. Any spread gives the same result.
inline constexpr size_t kNear = 16;
inline size_t firstAscendingNotBelowNear(std::span<const uint64_t> numbers, float spread, uint64_t number) {
  const size_t count = numbers.size();
  const uint64_t lowest = numbers.front();
  if (number <= lowest) return 0;
  if (number > numbers[count - 2]) return number > numbers.back() ? count : count - 1;
  // From here on the first not below lies in [1, count - 2]. Signed conversions take one instruction each.
  const auto distance = static_cast<int64_t>(std::min<uint64_t>(number - lowest, INT64_MAX));
  const float place = std::min(static_cast<float>(distance) * spread, static_cast<float>(count));
  const auto guess = static_cast<size_t>(static_cast<int64_t>(place));
  const size_t first = std::min(std::max(guess, kNear / 2 + 1) - kNear / 2, count - 1 - kNear);
  if (numbers[first - 1] >= number || numbers[first + kNear - 1] < number)
    return firstAscendingNotBelow(numbers, number);
  // The halvings of firstAscendingNotBelow() over the kNear, written out.
  static_assert(kNear == 16);
  const uint64_t* base = numbers.data() + first;
  base = base[8] < number ? base + 8 : base;
  base = base[4] < number ? base + 4 : base;
  base = base[2] < number ? base + 2 : base;
  base = base[1] < number ? base + 1 : base;
  return static_cast<size_t>(base - numbers.data()) + (*base < number);
}

/// The first of `numbers`, the slot's, that is not below `wanted`.
[[gnu::always_inline]] inline int firstNumberNotBelow(const PageSlot& slot, std::span<const uint64_t> numbers,
                                                      uint64_t wanted) {
  const KeyNumbers& taken = slot.keyNumbers;
  // Only a damaged page holds its keys out of order. Numbers that lie in the slot were asked for with it, or
  // stay in the processor's caches (the root's).
  if (numbers.size() <= KeyNumbers::kInSlot)
    return static_cast<int>(taken.ascending ? firstAscendingNotBelow(numbers, wanted)
                                            : firstNumberNotBelow(numbers, wanted));
  if (taken.ascending) return static_cast<int>(firstAscendingNotBelowNear(numbers, taken.spread, wanted));
  prefetchSearch(numbers);
  return static_cast<int>(firstNumberNotBelow(numbers, wanted));
}

/// The first of the slot's keys that is not below `sought`, by their numbers; -1 where they have none.
template <class KeyAt>
int firstNumberNotBelow(const PageSlot& slot, const FileHeader& header, const SoughtKey& sought,
                        KeyAt keyAt) {
  const std::span<const uint64_t> numbers = keyNumbersOf(slot, header, keyAt);
  return numbers.empty() ? -1 : firstNumberNotBelow(slot, numbers, sought.number);
}

}  // namespace tervane::db

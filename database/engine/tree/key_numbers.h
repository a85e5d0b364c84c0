#pragma once

// A search of a page held in memory spends its time waiting for the items that it compares; the numbers of
// their keys lie together. The first search of a clean page takes them, so that a page that is only walked
// through or changed costs nothing more. Keys have numbers where ids are numeric behind at most four sorted
// class bytes.

#include <algorithm>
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

/// Sorts like idCompare(): the class bytes, unsigned, in front of the numeric id.
inline uint64_t keyNumber(const FileHeader& header, const uint8_t* sorted) {
  uint64_t number = 0;
  const int classBytes = sortedClassBytes(header);
  for (int i = 0; i < classBytes; ++i) number = number << 8 | sorted[i];
  return number << 32 | loadUnaligned<uint32_t>(sorted + classBytes);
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
std::span<const uint64_t> keyNumbersOf(const PageSlot& slot, const FileHeader& header, KeyAt keyAt) {
  KeyNumbers& numbers = slot.keyNumbers;
  const auto count = static_cast<size_t>(slot.items.count());
  if (numbers.version == slot.items.version() && numbers.keys().size() == count && count > 0)
    return numbers.keys();
  std::span<uint64_t> keys;
  if (slot.dirty || !hasKeyNumbers(header) ||
      !guarded(false, [&] { return keys = numbers.resize(count), true; }))
    return {};
  for (size_t i = 0; i < count; ++i) keys[i] = keyNumber(header, keyAt(static_cast<int>(i)));
  numbers.ascending = std::ranges::is_sorted(keys);
  numbers.version = slot.items.version();
  return keys;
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

/// The first of `numbers`, the slot's, that is not below `wanted`.
inline int firstNumberNotBelow(const PageSlot& slot, std::span<const uint64_t> numbers, uint64_t wanted) {
  prefetchSearch(numbers);
  // Only a damaged page holds its keys out of order.
  return static_cast<int>(slot.keyNumbers.ascending ? firstAscendingNotBelow(numbers, wanted)
                                                    : firstNumberNotBelow(numbers, wanted));
}

/// The first of the slot's keys that is not below `sought`, by their numbers; -1 where they have none.
template <class KeyAt>
int firstNumberNotBelow(const PageSlot& slot, const FileHeader& header, const SoughtKey& sought,
                        KeyAt keyAt) {
  const std::span<const uint64_t> numbers = keyNumbersOf(slot, header, keyAt);
  return numbers.empty() ? -1 : firstNumberNotBelow(slot, numbers, sought.number);
}

}  // namespace tervane::db

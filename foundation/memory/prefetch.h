#pragma once

// Hints that start loading memory before it is read, so that several cache misses are waited for at once
// instead of one after the other. A hint changes no result; where the compiler has none, it does nothing.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tervane {

inline constexpr size_t kCacheLineSize = 64;

inline void prefetch(const void* at) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(at);
#else
  (void)at;
#endif
}

/// Every cache line of `size` bytes from `first` on.
inline void prefetchBytes(const void* first, size_t size) {
  const auto start = reinterpret_cast<uintptr_t>(first) & ~(kCacheLineSize - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(first) + size;
  for (uintptr_t line = start; line < end; line += kCacheLineSize)
    prefetch(reinterpret_cast<const void*>(line));
}

/// The items that the first three halvings of a binary search over `items` compare with, all of them for a
/// few lines' worth.
template <class T>
void prefetchSearch(std::span<const T> items) {
  constexpr size_t kParts = 8;
  if (items.size_bytes() <= kParts * kCacheLineSize) return prefetchBytes(items.data(), items.size_bytes());
  for (size_t part = 1; part < kParts; ++part) prefetch(items.data() + items.size() * part / kParts);
}

}  // namespace tervane

#pragma once

#include <cstdint>
#include <limits>

namespace tervane {

/// Truncates towards zero like a cast, but is defined for every value: NaN gives 0, and a value beyond the
/// type's range gives the nearest limit.
template <class Integer = int32_t>
constexpr Integer truncateTo(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return value == value ? static_cast<Integer>(value) : 0;
}

/// Rounds to the nearest integer, halves upwards, with the limits of truncateTo().
template <class Integer = int32_t>
constexpr Integer roundTo(double value) {
  const double shifted = value + 0.5;
  const Integer truncated = truncateTo<Integer>(shifted);
  // Truncation moves a negative value up, where rounding wants it down.
  const bool movedUp = truncated > shifted && truncated > std::numeric_limits<Integer>::min();
  return movedUp ? static_cast<Integer>(truncated - 1) : truncated;
}

/// Whether any bit of `mask` is set in `flags`.
constexpr bool hasFlag(uint32_t flags, uint32_t mask) { return (flags & mask) != 0; }

constexpr bool isIndexInto(int32_t index, int32_t count) { return index >= 0 && index < count; }

}  // namespace tervane

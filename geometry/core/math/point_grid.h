#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "foundation/numeric.h"
#include "geometry/core/math/vec3.h"

namespace tervane {

/// Numbered points, hashed by the cell they lie in, for finding those that are nearly equal to another.
class PointGrid {
 public:
  /// Points that differ by more than `tolerance` in a coordinate never match.
  explicit PointGrid(double tolerance) : reach_(2 * tolerance), cellSize_(kTolerancesPerCell * tolerance) {}

  /// A point that is not finite is equal to nothing, and is not kept.
  void add(Vec3 point, size_t number) {
    if (isFinite(point)) numbers_.emplace(cellOf(point), number);
  }

  /// The lowest number near `point` for which `matches(number)` holds.
  template <class Matches>
  std::optional<size_t> findFirst(Vec3 point, Matches matches) const {
    // The reach is less than a cell, so its corners lie in all the cells that it touches.
    const Vec3 margin{reach_, reach_, reach_};
    const Cell low = cellOf(point - margin), high = cellOf(point + margin);
    std::optional<size_t> first;
    for (const int64_t x : Ends{{low[0], high[0]}}) {
      for (const int64_t y : Ends{{low[1], high[1]}}) {
        for (const int64_t z : Ends{{low[2], high[2]}}) {
          for (auto [entry, end] = numbers_.equal_range({x, y, z}); entry != end; ++entry) {
            if ((!first || entry->second < *first) && matches(entry->second)) first = entry->second;
          }
        }
      }
    }
    return first;
  }

 private:
  static constexpr double kTolerancesPerCell = 32;

  using Cell = std::array<int64_t, 3>;

  struct CellHash {
    size_t operator()(const Cell& cell) const {
      uint64_t hash = 0;
      for (const int64_t part : cell)
        hash = (hash ^ (hash >> 29) ^ static_cast<uint64_t>(part)) * 0x9E3779B97F4A7C15;
      return hash;
    }
  };

  // One cell index, or two that differ.
  struct Ends {
    int64_t values[2];
    const int64_t* begin() const { return values; }
    const int64_t* end() const { return values + (values[0] == values[1] ? 1 : 2); }
  };

  Cell cellOf(Vec3 p) const {
    const Vec3 scaled = p / cellSize_;
    return {truncateTo<int64_t>(scaled.x), truncateTo<int64_t>(scaled.y), truncateTo<int64_t>(scaled.z)};
  }

  double reach_, cellSize_;
  std::unordered_multimap<Cell, size_t, CellHash> numbers_;
};

}  // namespace tervane

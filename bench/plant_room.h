#pragma once

// The scene of the geometry and view workloads: capped round ducts on four levels that cross each other.

#include <cmath>

#include "geometry/core/math/vec3.h"
#include "tervane/geometry.h"

namespace tervane::bench {

inline constexpr Vec3 kPlantRoomView{0.5, 0.5, -0.7071};
inline constexpr uint32_t kPlantRoomOptions = GM_SEGMENTS_32;

/// Appends duct `i` of a room of `count`.
inline void addPlantRoomDuct(gm_model* model, int i, int count) {
  constexpr int kLevels = 4;
  constexpr double kCellSize = 1200, kLevelHeight = 400, kDiameter = 200, kLength = 1000;
  constexpr uint16_t kLinetype = 1, kBothEndsCapped = GM_DUCT_START_CLOSED | GM_DUCT_END_CLOSED;

  const int side = static_cast<int>(std::ceil(std::sqrt(count / double{kLevels})));
  const int level = i % kLevels, column = i / kLevels % side, row = i / kLevels / side;
  const Vec3 start{kCellSize * column, kCellSize * row, kLevelHeight * level};
  const Vec3 axis = level % 2 == 0 ? kAxisX : kAxisY;
  gm_cduct(model, (start + axis * (kLength / 2)).data(), axis.data(), kDiameter, kLength, kLinetype,
           kBothEndsCapped);
}

inline void addPlantRoom(gm_model* model, int count) {
  for (int i = 0; i < count; ++i) addPlantRoomDuct(model, i, count);
}

}  // namespace tervane::bench

#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace tervane::view {

/// What only the line pictures need.
struct PaintState {
  std::map<uint32_t, std::vector<uint8_t>> bitmaps;  ///< the bytes of image files, by id
  uint16_t text3DMode = 0;
  int16_t originMarkMode = 0;
  float originMarkSize = 40;  ///< pixels
};

}  // namespace tervane::view

#pragma once

// Where the text, the arrows and the line of a dimension go. The contract is that of gm_locate_dimtext().

#include <array>

#include "geometry/core/math/frame.h"

namespace tervane {

struct DimensionSizes {
  double height, width;  ///< of the text
  double arrowLength;
};

struct DimensionLayout {
  struct Piece {
    Vec3 start, end;
  };
  using Arrow = std::array<Vec3, 3>;  ///< the tip, then the two barbs

  Vec3 normal;
  DimensionSizes sizes;
  Vec3 textPoint = {}, textDirection = {};
  uint16_t align = 0;
  uint16_t pieceCount = 0;
  std::array<Piece, 3> pieces = {};
  Arrow arrow1 = {}, arrow2 = {};
};

/// `flags` are `gm_dimtext_flags`; the text is to read upright in `view`.
std::optional<DimensionLayout> layOutDimension(Vec3 p1, Vec3 p2, Vec3 normal, DimensionSizes sizes,
                                               uint16_t flags, double leastLength, const Frame& view = {});

}  // namespace tervane

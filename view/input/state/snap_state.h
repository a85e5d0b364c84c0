#pragma once

#include <vector>

#include "geometry/core/math/vec3.h"
#include "view/scene/pixels.h"

namespace tervane::view {

struct SnapNode {
  Vec3 point;
  uint32_t objectId = 0;
  Pixel pixel = {};
  bool marked = false;     ///< its marker is on the screen
  bool duplicate = false;  ///< an earlier node lies within a pixel of it
};

struct SnapState {
  bool on = false;
  bool marksNearestOnly = false;
  std::vector<uint16_t> kinds;
  int32_t searchDistance = 20;  ///< pixels
  int32_t halfSize = 2;
  std::vector<SnapNode> nodes;
  Vec3 pParam;  ///< the last point that the host was told of
};

}  // namespace tervane::view

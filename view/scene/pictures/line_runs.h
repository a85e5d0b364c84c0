#pragma once

// The polylines and images in a picture, decoded for drawing and picking.

#include "geometry/core/nodes/node_reader.h"

namespace tervane::view {

/// The start point at which `nodes` stands, its mid points, and its end point if that follows.
inline Nodes takePolyline(NodeReader& nodes) {
  const Nodes ahead = nodes.rest();
  size_t count = 1;
  while (count < ahead.size() && ahead[count].kind == GMNODE_PLINE_MIDPOINT) ++count;
  if (count < ahead.size() && ahead[count].kind == GMNODE_PLINE_ENDPOINT) ++count;
  return nodes.take(static_cast<int64_t>(count));
}

struct ImageReference {
  /// Moves past the run that starts here; empty if it is cut short.
  static std::optional<ImageReference> read(NodeReader& nodes) {
    constexpr uint16_t kBitmapReference = 1;
    const auto run = nodes.takeRun<4>();
    if (!run) return std::nullopt;
    const auto& [head, at, x, y] = *run;
    return ImageReference{idOf(head),        head.parameter == kBitmapReference,
                          at.parameter != 0, vectorOf(at),
                          vectorOf(x),       vectorOf(y)};
  }

  std::array<Vec3, 4> corners() const {
    return {position, position + width, position + width + height, position + height};
  }

  uint32_t id;
  bool isBitmap;  ///< other references are not drawn
  bool keepsProportions;
  Vec3 position, width, height;
};

}  // namespace tervane::view

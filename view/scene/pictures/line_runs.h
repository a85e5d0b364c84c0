#pragma once

// The polylines and images in a picture, decoded for drawing and picking.

#include "geometry/core/nodes/node_reader.h"
#include "geometry/core/nodes/writers/attributes.h"

namespace tervane::view {

/// Moves past a start node, its middle nodes and its end node, as far as they are there.
inline Nodes takeCorners(NodeReader& nodes, uint16_t middleKind, uint16_t endKind) {
  int32_t count = 1;
  while (nodes.peek(count).kind == middleKind) ++count;
  return nodes.take(nodes.peek(count).kind == endKind ? count + 1 : count);
}

inline Nodes takePolyline(NodeReader& nodes) {
  return takeCorners(nodes, GMNODE_PLINE_MIDPOINT, GMNODE_PLINE_ENDPOINT);
}

struct ImageReference {
  /// Moves past the run that starts here. If the end of the model cuts it short, it is empty and steps over
  /// the first node only.
  static std::optional<ImageReference> read(NodeReader& nodes) {
    const auto run = nodes.takeWholeRun<kImageReferenceNodeCount>();
    if (!run) return std::nullopt;
    const auto& [head, at, x, y] = *run;
    return ImageReference{idOf(head),        head.parameter == kImageReferenceToBitmap,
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

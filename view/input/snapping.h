#pragma once

#include "view/scene/handle/handle.h"

namespace tervane::view {

/// Collects the snap nodes anew; there are none while snapping is off or the picture is rendered.
void rebuildSnapNodes(View& view);

/// After a change of the view transform.
void updateSnapPixels(View& view);

/// The first of the nearest nodes within the search distance, duplicates left out; null if there is none.
/// Valid until the nodes are next collected.
const SnapNode* nearestSnapNode(const View& view, Pixel pixel, int32_t searchDistance,
                                bool onlyMarked = false);

inline bool isWithinSearchBox(const SnapNode& node, Pixel pixel, int32_t searchDistance) {
  return std::abs(node.pixel.x - pixel.x) < searchDistance &&
         std::abs(node.pixel.y - pixel.y) < searchDistance;
}

/// Brings the markers on the window in line with the cursor; without one, takes them all away.
void showSnapMarkers(View& view, std::optional<Pixel> cursor);

}  // namespace tervane::view

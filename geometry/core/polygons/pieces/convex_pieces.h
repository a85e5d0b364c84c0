#pragma once

#include "geometry/core/nodes/node_writer.h"

namespace tervane {

struct ConvexFaceStyle {
  Linetype border;
  Linetype diagonal;  ///< given to a cut in one of its two faces; the other leaves it undrawn
  bool quads;         ///< fan each piece into faces of at most four corners
  double z;
};

/// Cleans an XY outline, cuts it into convex pieces and appends them as counter-clockwise faces. An outline
/// whose first corner sees all others stays one piece even if it is concave: readers fan from that corner.
/// A triangle keeps its direction.
/// False, with nothing written, if fewer than three corners remain or the outline cannot be cut.
bool writeConvexFaces(std::span<const Vec3> points, const ConvexFaceStyle& style, NodeWriter& out);

}  // namespace tervane

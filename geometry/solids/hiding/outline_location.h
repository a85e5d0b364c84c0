#pragma once

#include "geometry/core/nodes/node.h"

namespace tervane {

/// Where a point lies, in plan, against a convex outline. Edges count from 1; edge i ends at corner i.
struct OutlineLocation {
  enum Place { kOutside = 0, kOnBorder = 1, kInside = 2 };

  Place place = kOutside;
  int32_t hitEdge = 0;       ///< on the border: the edge under the point, or the one that leaves its corner
  int32_t arrivingEdge = 0;  ///< at a corner: the edge that arrives there
};

/// gm_nodepoly_inside_xy. Only the nodes' points are read.
OutlineLocation locateInOutline(Vec3 point, Nodes outline);

/// gm_point_on_line_xy.
bool isOnLineXy(Vec3 point, Vec3 a, Vec3 b);

}  // namespace tervane

#pragma once

// The part that two XY polygons have in common.

#include <cstdint>
#include <vector>

#include "geometry/core/nodes/node_writer.h"

namespace tervane {

/// gm_poly_union_xy: the common polygon of two convex polygons, wound like `a`; empty if there is none.
std::vector<Vec3> commonPolygonXy(std::span<const Vec3> a, std::span<const Vec3> b,
                                  size_t capacity = SIZE_MAX);

struct Overlap {
  int status = kSuccess;  ///< or a gm_triangulation_failure
  double area = 0;
};

/// gm_poly_unionarea_xy and gm_poly_unionpic_xy, for any two simple polygons. The second also appends the
/// common part as convex faces at z = 0.
Overlap overlapXy(std::span<const Vec3> a, std::span<const Vec3> b);
Overlap overlapXy(std::span<const Vec3> a, std::span<const Vec3> b, Linetype linetype, NodeWriter& out);

}  // namespace tervane

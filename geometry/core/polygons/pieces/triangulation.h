#pragma once

#include <array>
#include <vector>

#include "geometry/core/nodes/node_writer.h"
#include "tervane/geometry/triangulation.h"

namespace tervane {

using Triangle = std::array<Vec3, 3>;

struct Triangulation {
  int status = kSuccess;            ///< or a gm_triangulation_failure
  std::vector<Triangle> triangles;  ///< after a failure, those found before it
};

/// Triangles of an XY outline, wound like it and at height `z`. Exactly three points are taken as they are.
/// The status alone is what gm_poly_check_area_xy() answers.
Triangulation triangulateXy(std::span<const Vec3> points, double z = 0);

/// Appends each triangle as a face.
void writeTriangleFaces(std::span<const Triangle> triangles, Linetype linetype, NodeWriter& out);

}  // namespace tervane

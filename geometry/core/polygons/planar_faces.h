#pragma once

// Any simple planar polygon as faces that readers can fan from their first corner.

#include <optional>
#include <span>

#include "geometry/core/nodes/node_writer.h"
#include "geometry/core/polygons/pieces/convex_pieces.h"

namespace tervane {

/// The unit normal about which the points run counter-clockwise; empty if they span no plane.
std::optional<Vec3> polygonNormal(std::span<const Vec3> polygon);

/// CGmPointArray::buildConvexPolygonModelXy, but appending. False, with nothing written, if the polygon has
/// no area or cannot be cut.
bool addConvexFacesXy(std::span<const Vec3> polygon, const ConvexFaceStyle& style, NodeWriter& out);

/// gm_pface_polygon; fails in the same way.
bool addPlanarPolygon(std::span<const Vec3> polygon, Linetype linetype, NodeWriter& out);

}  // namespace tervane

/*
 * Follows the line of sight from a view point to a horizontal plane at a given height in the
 * world.
 */
#include "view/scene/camera/view_transform.h"

#include "geometry/core/math/lines/intersections.h"

namespace tervane::view {

Vec3 ViewTransform::onPlane(Vec3 viewPoint, double elevation) const {
  const Vec3 onSightLine = toWorld(flattened(viewPoint));
  return intersectLinePlane(onSightLine, -viewCs.z, {0, 0, elevation}, kAxisZ).value_or(onSightLine);
}

}  // namespace tervane::view

// Points, vectors and connection points.

#include "managed/bridge/bridge.h"
#include "managed/bridge/xyz.h"
#include "tervane/geometry/connection_point.h"
#include "tervane/geometry/point.h"

namespace tervane::bridge {

// Gives managed code the point and vector arithmetic of the native library, and unpacks a
// connection point into plain values. Arguments come by value and are converted to temporary
// native objects, so a caller's own Xyz never changes; only tvb_connection_read writes to its
// arguments, through references.
TERVANE_BRIDGE double tvb_point_distanceTo(Xyz self, Xyz other) {
  return pointOf(self).distanceTo(pointOf(other));
}

TERVANE_BRIDGE Xyz tvb_point_move(Xyz from, Xyz direction, double distance) {
  CGmPoint moved;
  moved.move(pointOf(from), vectorOf(direction), distance);
  return xyzOf(moved);
}

// The native norm works in place, so it is applied to a local copy, which is then returned.
TERVANE_BRIDGE Xyz tvb_vector_norm(Xyz self) {
  CGmVector unit = vectorOf(self);
  unit.norm();
  return xyzOf(unit);
}

TERVANE_BRIDGE double tvb_vector_angleTo(Xyz self, Xyz other) {
  return vectorOf(self).angleTo(vectorOf(other));
}

TERVANE_BRIDGE Xyz tvb_vector_crossProduct(Xyz self, Xyz other) {
  return xyzOf(vectorOf(self).crossProduct(vectorOf(other)));
}

// Copies everything out in one call, so the values stay valid after the connection point is gone.
TERVANE_BRIDGE void tvb_connection_read(const CGmConnectionPoint& self, int16_t& id, int16_t& typeId,
                                        Xyz& position, Xyz& direction, Xyz& normal, Xyz& size) {
  id = self.id();
  typeId = self.typeId();
  position = xyzOf(self.pt());
  direction = xyzOf(self.direction());
  normal = xyzOf(self.normal());
  self.getDimensions(size.x, size.y, size.z);
}

}  // namespace tervane::bridge

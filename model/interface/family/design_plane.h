#pragma once

#include <functional>

#include "tervane/model/family_planes.h"

namespace tervane::model {

/// Finds records by their ids; null for a missing one.
struct PlaneHosts {
  std::function<const CZmrDsgPlane*(int32_t)> plane;
  std::function<const CZmrCoordSystem*(int32_t)> system;
};

/// CZmrDsgPlane::initPlaneGeometry() with lookups of the caller's.
bool locateByHosts(CZmrDsgPlane& plane, const PlaneHosts& hosts);

/// A pinned plane whose normal is a world axis, or else points away from the origin.
CZmrDsgPlane planeThrough(int32_t id, const CGmPoint& point, const CGmVector& normal);

}  // namespace tervane::model

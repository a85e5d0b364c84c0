#pragma once

// Between the exported value classes and the types that the library computes with.

#include <span>

#include "geometry/core/math/frame.h"
#include "tervane/geometry/coord_system.h"
#include "tervane/geometry/model.h"
#include "tervane/geometry/point_array.h"

namespace tervane {

inline Vec3 toVec3(const CGmPoint& p) { return {p.x, p.y, p.z}; }
inline Vec3 toVec3(const CGmVector& v) { return {v.x, v.y, v.z}; }
inline CGmPoint toPoint(Vec3 p) { return {p.x, p.y, p.z}; }
inline CGmVector toVector(Vec3 v) { return {v.x, v.y, v.z}; }

inline Frame toFrame(const CGmCoordSystem& cs) { return Frame::from(cs.m); }
inline CGmCoordSystem toCoordSystem(const Frame& frame) {
  CGmCoordSystem cs;
  frame.storeTo(cs.m);
  return cs;
}

inline gm_model& recordOf(CGmModel& model) { return *static_cast<gm_model*>(model); }
inline const gm_model& recordOf(const CGmModel& model) { return *static_cast<const gm_model*>(model); }

/// Valid until the array next grows.
inline std::span<Vec3> pointsOf(CGmPointArray& array) { return pointsAt(array.arrayPtr(), array.length()); }
inline std::span<const Vec3> pointsOf(const CGmPointArray& array) {
  return pointsAt(array.arrayPtr(), array.length());
}

/// False, with the array empty, if memory ran out.
inline bool appendPoints(CGmPointArray& array, std::span<const Vec3> points) {
  return array.append(reinterpret_cast<const gm_point*>(points.data()), static_cast<int>(points.size()));
}
/// The same in place of the array's own points, which `points` must not be.
inline bool assignPoints(CGmPointArray& array, std::span<const Vec3> points) {
  array.reset();
  return appendPoints(array, points);
}

}  // namespace tervane

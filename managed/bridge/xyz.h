#pragma once

#include "tervane/geometry/point.h"

namespace tervane::bridge {

/// A plain structure, which every compiler passes and returns as the runtime expects.
struct Xyz {
  double x, y, z;
};

inline CGmPoint pointOf(Xyz p) { return {p.x, p.y, p.z}; }
inline CGmVector vectorOf(Xyz v) { return {v.x, v.y, v.z}; }
Xyz xyzOf(const auto& value) { return {value.x, value.y, value.z}; }

}  // namespace tervane::bridge

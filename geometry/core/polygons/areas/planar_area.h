#pragma once

#include "geometry/core/polygons/outline.h"

namespace tervane {

/// What the border winds round and none of the holes does.
struct PlanarArea {
  Outline border;
  std::vector<Outline> holes;
};

using PlanarAreas = std::vector<PlanarArea>;

}  // namespace tervane

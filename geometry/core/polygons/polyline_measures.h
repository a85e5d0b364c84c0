#pragma once

// Walking along open polylines in space, and lines that run beside them.

#include <optional>
#include <span>

#include "geometry/core/math/vec3.h"

namespace tervane {

double polylineLength(std::span<const Vec3> line);

/// A point of a polyline and the unit direction there.
struct Station {
  Vec3 point;
  Vec3 direction = kAxisX;
  bool found = false;
};

/// gm_poly_p_nearest_to_p.
Station nearestStation(std::span<const Vec3> line, Vec3 p);
/// gm_poly_point_and_dir_at_dist: beyond the end, the last point, not found.
Station stationAt(std::span<const Vec3> line, double along);

/// gm_poly_build_offset. `out` needs room for as many points as `line` has, and may be `line` itself. Returns
/// the number written: 0 for fewer than two points, and only the first point if no segment has a length.
size_t offsetPolyline(std::span<const Vec3> line, Vec3 normal, Vec3 reference, double offset,
                      std::span<Vec3> out);

struct BandCorners {
  Vec3 left, right;
};

/// gm_poly_band_corners_xy.
BandCorners bandCornersXy(std::optional<Vec3> previous, Vec3 p, std::optional<Vec3> next, double width);
/// gm_poly_edgepoints_xy. `out` needs room for twice the points of `line`. Returns the number written.
size_t bandOutlineXy(std::span<const Vec3> line, double width, std::span<Vec3> out);

}  // namespace tervane

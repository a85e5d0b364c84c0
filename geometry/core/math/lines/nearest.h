#pragma once

// Distances and nearest points. A line is a point and a unit direction, a segment its two ends, a plane a
// point and a unit normal. The contracts are those of the flat functions in tervane/geometry/distances.h.

#include "geometry/core/math/tolerances.h"
#include "geometry/core/math/vec3.h"

namespace tervane {

/// No further apart than the point tolerance.
inline bool coincide(Vec3 a, Vec3 b) { return lengthSquared(b - a) <= tolerances().pointSquared; }
inline bool coincideXy(Vec3 a, Vec3 b) { return lengthSquaredXy(b - a) <= tolerances().pointSquared; }

/// gm_distance_p_line and gm_distance_p_line_xy.
double distanceToLine(Vec3 p, Vec3 linePoint, Vec3 unit);
double distanceToLineXy(Vec3 p, Vec3 linePoint, Vec3 direction);

/// gm_distance_p_lineseg and gm_distance_p_lineseg_xy.
double distanceToSegment(Vec3 p, Vec3 a, Vec3 b);
inline double distanceToSegmentXy(Vec3 p, Vec3 a, Vec3 b) {
  return distanceToSegment(flattened(p), flattened(a), flattened(b));
}

/// gm_signed_distance_p_plane and gm_distance_p_plane.
constexpr double heightAbovePlane(Vec3 p, Vec3 planePoint, Vec3 normal) {
  return dot(p - planePoint, normal);
}
inline double distanceToPlane(Vec3 p, Vec3 planePoint, Vec3 normal) {
  return std::abs(heightAbovePlane(p, planePoint, normal));
}

/// gm_distance_poly_p: -1 without points.
double distanceToPolyline(std::span<const Vec3> points, Vec3 p);

/// gm_distance_line_line, gm_distance_lineseg_line and gm_distance_lineseg_lineseg.
double distanceLineToLine(Vec3 p, Vec3 unit, Vec3 otherPoint, Vec3 otherUnit);
double distanceSegmentToLine(Vec3 a, Vec3 b, Vec3 linePoint, Vec3 unit);
double distanceSegmentToSegment(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2);

/// gm_line_p_nearest_to_p.
constexpr Vec3 footOnLine(Vec3 linePoint, Vec3 unit, Vec3 p) {
  return linePoint + dot(p - linePoint, unit) * unit;
}

struct SegmentPoint {
  /// Where the nearest point of the whole line lies. The values are the flat functions' results.
  enum Place { kUndefined = -1, kWithin = 0, kBeforeStart = 1, kAfterEnd = 2 };

  Vec3 point;  ///< always on the segment; its start if undefined
  Place place;
};

/// gm_lineseg_p_nearest_to_p, gm_lineseg_p_nearest_to_line and gm_lineseg_p_nearest_to_lineseg.
SegmentPoint nearestOnSegment(Vec3 a, Vec3 b, Vec3 p);
SegmentPoint nearestOnSegmentToLine(Vec3 a, Vec3 b, Vec3 linePoint, Vec3 unit);
std::optional<Vec3> nearestOnSegmentToSegment(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2);

struct LineApproach {
  /// The values are the flat functions' results.
  enum Outcome { kAmbiguous = -2, kParallel = -1, kFound = 0, kNeverThatClose = 1 };

  Vec3 point;  ///< the nearest point if never that close; `p` if parallel or ambiguous
  Outcome outcome;
};

/// gm_line_p_at_dist_from_line; with half a diameter, gm_line_tube_intersection.
LineApproach approachLine(Vec3 p, Vec3 unit, Vec3 otherPoint, Vec3 otherUnit, double gap);

/// gm_line_p_nearest_to_line: empty for parallel lines.
std::optional<Vec3> nearestOnLineToLine(Vec3 p, Vec3 unit, Vec3 otherPoint, Vec3 otherUnit);

/// gm_line_p_at_dist_from_nearest.
std::optional<Vec3> pointAwayFromFoot(Vec3 p, Vec3 unit, Vec3 q, double away);

}  // namespace tervane

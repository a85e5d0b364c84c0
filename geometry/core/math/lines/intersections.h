#pragma once

// Crossings and on-segment tests. The contracts are those of the flat functions in
// tervane/geometry/intersections.h.

#include "geometry/core/math/vec3.h"

namespace tervane {

/// gm_line_plane_intersection: empty for a line parallel to the plane.
std::optional<Vec3> intersectLinePlane(Vec3 p, Vec3 direction, Vec3 planePoint, Vec3 normal);

struct BoxHit {
  Vec3 point;
  int face;  ///< 1 to 6 for +x, -x, +y, -y, +z, -z; negative if only the plane of that face is hit
};

/// gm_line_box_intersection; `size` is the length, width and height.
BoxHit intersectLineBox(Vec3 p, Vec3 direction, Vec3 center, Vec3 xAxis, Vec3 zAxis, Vec3 size);

struct SegmentCrossing {
  /// The values of both are those of the flat function.
  enum Outcome { kNone = -1, kOnBoth = 0, kOutsideA = 1, kOutsideB = 2 };
  enum End : uint16_t { kAtNeitherEnd = 0, kAtStart = 1, kAtEnd = 2 };

  Outcome outcome = kNone;
  std::optional<Vec3> point = std::nullopt;  ///< where the two lines cross, at the height of segment a
  End onA = kAtNeitherEnd, onB = kAtNeitherEnd;
};

/// gm_lineseg_intersection_xy_ex. With `testOnly` it stops as soon as it knows that the segments miss each
/// other, and the point's z is 0.
SegmentCrossing crossSegmentsXy(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2, bool testOnly = false);

/// gm_line_intersection_xy.
std::optional<Vec3> crossLinesXy(Vec3 p1, Vec3 direction1, Vec3 p2, Vec3 direction2);

/// The values are the results of gm_lineseg_point_position_xy.
enum class SegmentPosition { kOff = 0, kBetweenEnds = 1, kAtStart = 2, kAtEnd = 3 };
SegmentPosition positionOnSegmentXy(Vec3 a, Vec3 b, Vec3 p);

/// gm_point_on_lineseg_dir_xy and gm_point_on_lineseg_xy.
bool isOnStretchXy(Vec3 p, Vec3 start, Vec3 unit, double stretchLength);
bool isOnSegmentXy(Vec3 p, Vec3 a, Vec3 b);

/// gm_point_plane_side: -1 if `second` lies further along the normal than `first`, 1 if less far, else 0.
int planeSide(Vec3 first, Vec3 second, Vec3 normal);

}  // namespace tervane

#pragma once

// Circular arcs in terms of the value classes. Angles are in radians, counter-clockwise about the normal. An
// output may be the same object as an input.

#include "tervane/geometry/point.h"

namespace Gm {

/// The angle from `start` to `point`, 0 to 2 pi.
TERVANE_API double arcFii(const CGmPoint& center, const CGmVector& normal, const CGmPoint& start,
                          const CGmPoint& point);
/// The sweep from one angle to another: their difference, plus a turn if that is negative.
TERVANE_API double arcFii(double from, double to);

/// The circle through three points; false if they lie on a line.
TERVANE_API bool calcArcCenter(const CGmPoint& p1, const CGmPoint& p2, const CGmPoint& p3, CGmPoint& center);
TERVANE_API bool calcArcCenterAndNormal(const CGmPoint& p1, const CGmPoint& p2, const CGmPoint& p3,
                                        CGmPoint& center, CGmVector& normal);

/// Turns `start` about `normal`, which must be unit and perpendicular to the radius. An arc without a radius
/// gives `start` and false.
TERVANE_API bool calcArcEndPoint(const CGmPoint& center, const CGmPoint& start, const CGmVector& normal,
                                 double angle, CGmPoint& end);

}  // namespace Gm

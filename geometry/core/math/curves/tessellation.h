#pragma once

// Arcs, circles and ellipses as point lists. Each comes in two forms: one returns a list, one fills the
// caller's and allocates nothing. The contracts are those of tervane/geometry/tessellation.h.

#include <vector>

#include "geometry/core/math/vec3.h"

namespace tervane {

inline constexpr double kDefaultAngleStep = kTwoPi / 16;
inline constexpr int kDefaultEllipsePointLimit = 64;

/// Counter-clockwise about `normal` from `start` to the direction of `end`.
struct CircularArc {
  Vec3 center, normal, start, end;
};

/// center + baseAxis cos(t) + ratio (normal x baseAxis) sin(t), for t between the two angles.
struct EllipticArc {
  Vec3 center, normal, baseAxis;
  double startAngle = 0, endAngle = kTwoPi;
  double ratio = 1;
};

/// gm_poly_arc. `out` needs room for arcPointLimit(step) points; the result is how many it got.
std::vector<Vec3> arcPoints(const CircularArc& arc, double step);
int fillArc(const CircularArc& arc, double step, Vec3* out);
int arcPointLimit(double step);

/// The same, except that an end just past the start gives that short arc instead of a full circle: for
/// arcs known to be open, however flat.
std::vector<Vec3> openArcPoints(const CircularArc& arc, double step);

/// gm_poly_arc_3p.
std::vector<Vec3> arcPointsThrough(std::optional<Vec3> center, Vec3 start, std::optional<Vec3> mid, Vec3 end,
                                   double step);
int fillArcThrough(std::optional<Vec3> center, Vec3 start, std::optional<Vec3> mid, Vec3 end, double step,
                   Vec3* out);

/// gm_poly_arc_n.
std::vector<Vec3> evenArcPoints(const CircularArc& arc, int count);
void fillArcEvenly(const CircularArc& arc, std::span<Vec3> out);

/// gm_poly_circle.
std::vector<Vec3> circlePoints(Vec3 center, double radius, Vec3 normal, std::optional<Vec3> startDirection,
                               int count);
void fillCircle(Vec3 center, double radius, Vec3 normal, std::optional<Vec3> startDirection,
                std::span<Vec3> out);
/// The unit directions of a circle about `normal` towards its first point and a quarter turn on, which depend
/// on the normal and the start alone: fillCircle() with them gives the points of fillCircle() above.
struct CircleAxes {
  Vec3 start, side;
};
CircleAxes circleAxesOf(Vec3 normal, std::optional<Vec3> startDirection);
void fillCircle(Vec3 center, double radius, const CircleAxes& axes, std::span<Vec3> out);

/// gm_poly_circle_xy.
std::vector<Vec3> circlePointsXy(Vec3 center, double radius, int count);
void fillCircleXy(Vec3 center, double radius, std::span<Vec3> out);

/// gm_poly_ellipse_nmax. The size of `out` is the limit; the result is how many points it got.
std::vector<Vec3> ellipsePoints(const EllipticArc& arc, double step, int limit = kDefaultEllipsePointLimit);
int fillEllipse(const EllipticArc& arc, double step, std::span<Vec3> out);

/// gm_poly_ellipse_n.
std::vector<Vec3> evenEllipsePoints(const EllipticArc& arc, int count);
void fillEllipseEvenly(const EllipticArc& arc, std::span<Vec3> out);

/// gm_poly_densify. The second form fills all of `points`, whose first `count` are given.
void densify(std::vector<Vec3>& points, size_t target);
void densify(std::span<Vec3> points, size_t count);

struct PointsPlane {
  Vec3 point, normal;
};

/// gm_poly_plane.
std::optional<PointsPlane> planeOfPoints(std::span<const Vec3> points);

}  // namespace tervane

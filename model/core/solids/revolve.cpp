/*
 * Turns a profile about an axis. A circle becomes a torus for a full turn and a chain of elbows
 * otherwise, while any other outline becomes a skin whose sections are the arcs that its points
 * describe. Both the elbows and the skin work from a Turn, and the sweep uses the same two
 * functions for its rounded corners. Several steps write before they can fail, so a false or empty
 * result has to be passed on up to the generator's caller.
 */
#include "model/core/solids/revolve.h"

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "model/core/elements/pose.h"
#include "model/core/solids/generators.h"
#include "tervane/geometry/solids/elbow.h"
#include "tervane/geometry/solids/skin.h"
#include "tervane/geometry/solids/torus.h"

namespace tervane::model {
namespace {

// In degrees, as the solid's value is, unlike the limits below. From here on the ends get no
// faces. Between 352.8 and 359 degrees an outline is already written as whole circles, yet its end
// faces are still added.
constexpr float kLeastFullDegrees = 359;
// Beyond this, 352.8 degrees, the points of an outline describe whole circles.
constexpr double kWidestArc = 6.157521601035988;

constexpr double kSlightestBend = kOneDegree;
constexpr double kSlightestElbow = 0.1;
// Slightly more than a quarter turn, so that rounding in what is left does not split a right angle
// into two elbows.
constexpr double kWidestElbow = 1.5716689914208937;  // 90.05 degrees
constexpr double kSlightestLastElbow = kPi / 6;

// Quarter turns, except where that would leave less than 30 degrees for the last elbow.
double nextElbowAngle(double rest) {
  // For 200 degrees the elbows are 90, 80 and 30: after the first, 110 are left, and another 90
  // would leave only 20. What remains after an elbow is thus either nothing or at least 30
  // degrees.
  return rest <= kWidestElbow ? rest : std::min(kHalfPi, rest - kSlightestLastElbow);
}

// An elbow is given by the point where its two end tangents meet. That point lies ahead of the
// start by the turning radius times the tangent of half the angle: for a radius of 2 and 90
// degrees, by 2. The length grows without bound towards 180 degrees, so the turn has to be split
// beforehand.
bool addElbow(SolidBuild& build, const Turn& turn, Vec3 start, double radius, uint16_t flags) {
  const Vec3 end = turn.carried(start);
  const Vec3 back = -turn.tangentAt(start), ahead = turn.tangentAt(end);
  const double tangentLength = distance(start, turn.footOf(start)) * std::tan(turn.angle / 2);
  return gm_elbow(build.out().model(), (start - back * tangentLength).data(), back.data(), ahead.data(),
                  2 * radius, tangentLength, build.solid.line_type, flags) == kSuccess;
}

// The axis runs from the first point to the second, so swapping them reverses the sense of the
// turn. Points closer than the tolerance give no dependable direction and are refused.
std::optional<Turn> turnOf(const SolidBuild& build) {
  const Solid& solid = build.solid;
  if (!zm_profile_is_axis(solid.reference)) return std::nullopt;
  const std::vector<Profile::Point>& ends = as<Profile>(solid.reference)->points;
  if (ends.size() < 2) return std::nullopt;
  const Heading axis = heading(ends[0].position, ends[1].position);
  if (!(axis.distance >= build.tolerance())) return std::nullopt;
  return Turn{ends[0].position, axis.unit, solid.value * kOneDegree};
}

bool revolveCircle(SolidBuild& build, const Turn& turn, const Section& circle, bool isFull) {
  const Vec3 start = circle.center();
  if (isFull) {
    const Vec3 hub = turn.footOf(start);
    return gm_torus(build.out().model(), hub.data(), turn.axis.data(), distance(hub, start), circle.radius(),
                    build.solid.line_type, 0) == kSuccess;
  }
  if (!zm_solid_add_bend(build, turn, start, circle.radius(), build.edgeStyle())) return false;
  const Vec3 end = turn.carried(start);
  // The start normal is reversed so that both discs face away from the tube.
  build.addEndDiscs(start, -turn.tangentAt(start), end, turn.tangentAt(end), circle.radius());
  return true;
}

bool revolveOutline(SolidBuild& build, const Turn& turn, const Section& section, bool isFull) {
  const SectionPolygon outline =
      zm_solid_tessellate(section.rows, section.normal, build.zm_solid_segment_count());
  if (!zm_solid_add_revolved_outline(build, turn, outline, section, build.edgeStyle())) return false;
  if (isFull) return true;

  std::vector<Vec3> turned;
  for (const Vec3 point : outline.points) turned.push_back(turn.carried(point));
  // Reading the first point is allowed only after the skin has succeeded: that has ruled out an
  // empty outline, and a point on the axis, which would have no tangent.
  addEndFaces(build, {outline.points, turn.tangentAt(outline.points[0])}, {turned, turn.tangentAt(turned[0])},
              turn.axis);
  return true;
}

}  // namespace

Vec3 Turn::footOf(Vec3 p) const { return footOnLine(point, axis, p); }

// Splits the point into its foot on the axis and an arm, and rotates the arm. About (0, 0, 1)
// through the origin, 90 degrees take (1, 0, 0) to (0, 1, 0). The formula relies on a unit axis.
Vec3 Turn::carried(Vec3 p) const {
  const Vec3 foot = footOf(p);
  return foot + (p - foot) * std::cos(angle) + cross(axis, p - foot) * std::sin(angle);
}

bool zm_solid_add_bend(SolidBuild& build, const Turn& turn, Vec3 center, double radius, EdgeStyle edges) {
  if (!(turn.angle >= kSlightestBend)) return false;
  uint16_t startFlags = flagsIf(edges.firstUndrawn, GM_ELBOW_NO_START_CIRCLE);
  for (double rest = turn.angle; rest > kSlightestElbow;) {
    const Turn piece{turn.point, turn.axis, nextElbowAngle(rest)};
    rest -= piece.angle;
    // As nextElbowAngle leaves nothing or at least 30 degrees, this separates a joined end from
    // the real one, and only the real one may draw its circle.
    const bool goesOn = rest > kSlightestElbow;
    const uint16_t endFlags =
        flagsIf(goesOn || edges.lastUndrawn, GM_ELBOW_NO_END_CIRCLE) | flagsIf(goesOn, GM_ELBOW_END_JOINED);
    if (!addElbow(build, piece, center, radius, startFlags | endFlags)) return false;
    // The next elbow starts where this one ended, and its start is marked as joined to match.
    center = piece.carried(center);
    startFlags = GM_ELBOW_NO_START_CIRCLE | GM_ELBOW_START_JOINED;
  }
  return true;
}

std::optional<std::vector<Vec3>> zm_solid_add_revolved_outline(SolidBuild& build, const Turn& turn,
                                                               const SectionPolygon& outline,
                                                               const Section& section, EdgeStyle edges) {
  // The arcs are the skin's sections, so that the outline appears as its seams.
  const bool isRound = turn.angle > kWidestArc;
  const uint16_t flags = GM_SKIN_NO_INNER_SEAMS | GM_SKIN_SELF_HIDING | GM_SKIN_SEAM_SILHOUETTES |
                         flagsIf(section.hasArcs, GM_SKIN_SECTION_SILHOUETTES) |
                         flagsIf(section.closed, GM_SKIN_CLOSED) |
                         flagsIf(isRound || edges.firstUndrawn, GM_SKIN_NO_FIRST_SEAM) |
                         flagsIf(isRound || edges.lastUndrawn, GM_SKIN_NO_LAST_SEAM);
  // The header announces how many curves follow, so the loop must write exactly one for each
  // point. If it stops early the skin is incomplete, and the callers give up the solid.
  if (!build.addSkinHeader(outline.points.size(), flags)) return std::nullopt;

  std::vector<Vec3> ends;
  for (size_t i = 0; i < outline.points.size(); ++i) {
    const Vec3 start = outline.points[i], foot = turn.footOf(start);
    if (!(distance(foot, start) > build.tolerance())) return std::nullopt;
    const Linetype linetype = edges.drawnIf(outline.roles[i] != PointRole::kSmooth);
    // A whole circle comes back to its start, so the points are returned unmoved. The sweep
    // carries on from these points with its next leg.
    ends.push_back(isRound ? start : turn.carried(start));
    const bool written = isRound ? addEllipse(build.out(), linetype, {foot, turn.axis, start - foot})
                                 : addArc(build.out(), linetype, {foot, turn.axis, start, ends.back()});
    if (!written) return std::nullopt;
  }
  return ends;
}

bool zm_solid_build_revolve(SolidBuild& build) {
  const std::optional<Turn> turn = turnOf(build);
  const std::optional<Section> section = zm_solid_get_profile(build.solid.firstProfile());
  if (!turn || !section) return false;
  const bool isFull = build.solid.value >= kLeastFullDegrees;
  build.useOwnSurface();
  return section->isCircle() ? revolveCircle(build, *turn, *section, isFull)
                             : revolveOutline(build, *turn, *section, isFull);
}

}  // namespace tervane::model

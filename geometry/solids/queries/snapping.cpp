/*
 * Finds the point on the edges of a model that best fits a pick, measured from the picked point
 * or, if a view direction is given, from the line through it. findSnap sets up a Search, has a
 * function offer candidates to it, and stores the point and direction of the best. The candidates
 * are corners, centres, quadrant points or the nearest points of edges, depending on the entry
 * point. Circles and arcs are followed as chords, and a hit on a round one is moved out to the
 * curve. The search for a crossing with a segment goes its own way through firstCrossing.
 */
#include "tervane/geometry/snapping.h"

#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/math/curves/ellipse.h"
#include "geometry/core/math/frame.h"
#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/solids/representations/edge_runs.h"

namespace tervane {
namespace {

constexpr int kCircleChords = 16;
constexpr int kArcPointLimit = 40;
// An axis closer than this to the normal of a circle gives no steady direction in its plane.
constexpr double kAxisAlongNormal = 0.17453292519943278;  // 10 degrees
// An arc whose ratio is this close to 1 is snapped to as if it were round.
constexpr double kRoundWithin = 0.01;
// A view within about 8 degrees of the positive or negative z axis is treated as straight along z.
constexpr double kNearlyPlumb = 0.99;

bool liesAhead(Vec3 p, Vec3 q, Vec3 ray) {
  // True if `p` is clearly apart from `q` and at least as far along the ray: for a ray along +z,
  // `p` at height 5 is ahead of `q` at 2.
  return lengthSquared(q - p) >= tolerances().pointSquared && dot(q - p, ray) <= 0;
}

struct Snap {
  Vec3 point;
  double distance;
  // Kept by candidates that have no direction of their own, such as centres.
  Vec3 direction = kAxisX;
};

struct Pick {
  Vec3 point;
  std::optional<Vec3> ray;  ///< unit

  // The line has no ends, so points behind the pick count like those before it.
  double distanceTo(Vec3 p) const { return ray ? distanceToLine(p, point, *ray) : distance(p, point); }

  Snap onSegment(Vec3 a, Vec3 b, double tolerance) const {
    const Heading way = heading(a, b);
    // Too short to have a direction, so its start stands for the whole segment and the default
    // direction stays.
    if (way.distance < tolerance) return {a, distance(a, point)};
    const SegmentPoint nearest =
        ray ? nearestOnSegmentToLine(a, b, point, *ray) : nearestOnSegment(a, b, point);
    Vec3 found = nearest.point;
    // No single point of the segment is nearest to the line, so one of the ends must be chosen.
    // The nearer one wins: distances of 3 from `a` and 1 from `b` give a gain of 2, hence `b`. If
    // they are level, the end further along the ray wins, which is the rule of beatsBest too.
    if (ray && nearest.place == SegmentPoint::kUndefined) {
      const double gain = distanceTo(a) - distanceTo(b);
      found = (std::abs(gain) <= tolerance ? dot(way.unit, *ray) : gain) > 0 ? b : a;
    }
    return {found, distanceTo(found), way.unit};
  }
};

struct Search {
  Pick pick;
  std::optional<Snap> best = std::nullopt;

  /// Whether the candidate is the best so far.
  bool offer(const Snap& candidate) {
    // A NaN distance must not become the best, because comparisons with it are false and no nearer
    // candidate could replace it by distance.
    if (!std::isfinite(candidate.distance) || !isFinite(candidate.point)) return false;
    if (best && !beatsBest(candidate)) return false;
    best = candidate;
    return true;
  }
  bool offer(Vec3 point) { return offer(Snap{point, pick.distanceTo(point)}); }

  bool beatsBest(const Snap& candidate) const {
    // Distances within a point tolerance of each other are a tie. With a best of 2 and a tolerance
    // of 0.001, 1.9995 doesn't win by distance. With a ray, the tie goes to the candidate further
    // along it; without one, the earlier candidate stays. Needs a best to compare with, which
    // offer checks first.
    if (candidate.distance >= best->distance + tolerances().point) return false;
    if (candidate.distance <= best->distance - tolerances().point) return true;
    return pick.ray && liesAhead(candidate.point, best->point, *pick.ray);
  }

  bool rulesOut(Vec3 center, double reach) const {
    // Nothing within `reach` of the centre can be nearer than the difference: a centre 10 away
    // with a reach of 3 can't beat a best of 6. The tolerance leaves room for ties, which a ray
    // may still decide.
    return best && pick.distanceTo(center) - reach - tolerances().point >= best->distance;
  }
};

// The corners of a polyline, or those of the chords of a circle or arc; none for other runs.
std::vector<Vec3> cornersOf(Nodes run) {
  if (isArc(run)) return ellipsePoints(ellipticArcOf(run), kDefaultAngleStep, kArcPointLimit);
  std::vector<Vec3> corners;
  if (isCircle(run)) {
    corners = CircleRun::of(run).points(kCircleChords);
    // Callers join neighbours in the list, so the first point is repeated to get the closing
    // chord.
    corners.push_back(corners.front());
  } else if (isPolyline(run)) {
    for (const gm_node& node : run) corners.push_back(vectorOf(node));
  }
  return corners;
}

void offerVertices(Search& search, Nodes nodes) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    const uint16_t kind = nodes[i].kind;
    // Relies on the kinds of polyline nodes being numbered in a row from start to end.
    if (kind < GMNODE_PLINE_STARTPOINT || kind > GMNODE_PLINE_ENDPOINT) continue;
    // The last corner looks back along its segment, the others forward. For an end node at index 0
    // the subtraction wraps to the largest size_t, which the bounds test below turns away.
    const size_t neighbour = kind == GMNODE_PLINE_ENDPOINT ? i - 1 : i + 1;
    // The direction may be set after a successful offer alone, since `best` otherwise belongs to
    // another corner.
    if (search.offer(vectorOf(nodes[i])) && neighbour < nodes.size()) {
      search.best->direction = direction(vectorOf(nodes[i]), vectorOf(nodes[neighbour]));
    }
  }
}

// Gives up to four unit directions, `axis1` before `axis2`, with its opposite right after a
// direction. An axis along the normal gives none.
std::vector<Vec3> quadrantDirections(Vec3 normal, Vec3 axis1, Vec3 axis2) {
  std::vector<Vec3> directions;
  for (const Vec3 axis : {axis1, axis2}) {
    if (areParallel(axis, normal, kAxisAlongNormal)) continue;
    // Crossing twice with the normal lays the axis into the plane without reversing it.
    const Vec3 inPlane = unitCross(normal, cross(axis, normal));
    directions.insert(directions.end(), {inPlane, -inPlane});
  }
  return directions;
}

std::optional<Vec3> arcPointToward(const EllipticArc& arc, Vec3 toward) {
  const double radius = length(arc.baseAxis);
  const Vec3 base = normalized(arc.baseAxis), side = unitCross(arc.normal, base);
  double angle = angleFromAxis(base, side, toward);
  // On an ellipse the angle at which a point is seen from the centre differs from the angle that
  // its formula takes. The sweep is given in the latter, so this must come before the test of the
  // sweep.
  if (!isCircularRatio(arc.ratio)) angle = ellipseParameterAngle(angle, arc.ratio);
  // The half degree lets a quadrant point count that sits right at an end of the arc.
  if (arc.startAngle == arc.endAngle || !sweepsOver(arc.startAngle, arc.endAngle, angle, kHalfDegree)) {
    return std::nullopt;
  }
  if (isCircularRatio(arc.ratio)) return arc.center + radius * toward;
  return arc.center + radius * (std::cos(angle) * base + std::sin(angle) * arc.ratio * side);
}

void offerQuadrants(Search& search, Nodes run, Vec3 axis1, Vec3 axis2) {
  if (!isCircle(run) && !isArc(run)) return;
  for (const Vec3 toward : quadrantDirections(vectorOf(run[1]), axis1, axis2)) {
    if (isCircle(run)) {
      search.offer(vectorOf(run[0]) + run[2].x * toward);
    } else if (const std::optional<Vec3> point = arcPointToward(ellipticArcOf(run), toward)) {
      search.offer(*point);
    }
  }
}

void offerEdgePoints(Search& search, Nodes run) {
  // Stays empty for polylines and for clearly elliptic arcs, whose chord points are used as they
  // are.
  std::optional<CircleRun> circle;  // that a point of a chord is moved out to
  if (isCircle(run)) {
    circle = CircleRun::of(run);
    if (search.rulesOut(circle->center, circle->radius)) return;
  } else if (isArc(run)) {
    const EllipticArc arc = ellipticArcOf(run);
    const double radius = length(arc.baseAxis);
    // The longer half axis bounds the arc: a radius of 4 reaches 4 with a ratio of 0.5, and 8 with
    // a ratio of 2. Ruling out a far curve here saves making its chords.
    if (search.rulesOut(arc.center, radius * std::max(std::abs(arc.ratio), 1.0))) return;
    if (std::abs(arc.ratio - 1) <= kRoundWithin) circle = CircleRun{arc.center, arc.normal, radius};
  }
  const std::vector<Vec3> corners = cornersOf(run);
  for (size_t i = 1; i < corners.size(); ++i) {
    // The chord point is offered first, and if it wins, it is moved out to the circle below. The
    // distance kept is still that of the chord point.
    if (!search.offer(search.pick.onSegment(corners[i - 1], corners[i], tolerances().point)) || !circle)
      continue;
    const Vec3 radial = direction(circle->center, search.best->point);
    search.best->point = circle->center + circle->radius * radial;
    // Perpendicular to both the radius and the normal, which makes it the tangent.
    search.best->direction = unitCross(circle->normal, radial);
  }
}

std::optional<Vec3> firstCrossing(Nodes nodes, Vec3 from, Vec3 to, Vec3 view) {
  // The z axis of the frame runs along the view, so lines that cross as seen by the viewer cross
  // in local x and y, whatever their depth.
  const Frame frame =
      std::abs(view.z) < kNearlyPlumb ? Frame::fromZx(kOrigin, view, defaultNormal(view)) : Frame();
  const Vec3 start = frame.toLocal(from), end = frame.toLocal(to);
  // Seen end on, the segment shrinks to a point and has no crossing to look for.
  if (coincideXy(start, end)) return std::nullopt;

  std::optional<Snap> first;
  forEachEdgeRun(nodes, [&](Nodes run) {
    const std::vector<Vec3> corners = cornersOf(run);
    for (size_t i = 1; i < corners.size(); ++i) {
      const SegmentCrossing crossing =
          crossSegmentsXy(frame.toLocal(corners[i - 1]), frame.toLocal(corners[i]), start, end);
      if (crossing.outcome != SegmentCrossing::kOnBoth || !isFinite(*crossing.point)) continue;
      const double away = distanceXy(start, *crossing.point);
      // `start` is the local form of `from`, so the crossing closest to the first end wins, and of
      // equal ones the earliest found.
      if (!first || away < first->distance) first = Snap{*crossing.point, away};
    }
  });
  if (!first) return std::nullopt;
  // A crossing at the very start gives back the caller's own point instead of one turned into the
  // frame and out again.
  return first->distance <= tolerances().point ? from : frame.toWorld(first->point);
}

// The frame of the flat searches; `offerAll(search, nodes)` names the candidates.
template <class OfferAll>
int findSnap(const gm_model* model, const double pick[3], const double* viewDir, double out[3],
             double* outDir, OfferAll&& offerAll) {
  if (model == nullptr || pick == nullptr || out == nullptr) return kBadArgument;
  Search search{{Vec3::from(pick), Vec3::fromOptional(viewDir)}};
  // Pick expects a unit ray, while callers may pass a direction of any length.
  if (search.pick.ray) search.pick.ray = normalized(*search.pick.ray);
  return guardedStatus([&] {
    offerAll(search, nodesOf(*model));
    // Without a candidate the call fails, and neither `out` nor `outDir` is written.
    if (!search.best) return kBadArgument;
    search.best->point.storeTo(out);
    search.best->direction.storeTo(outDir);
    return kSuccess;
  });
}

template <class OfferAll>
int findSnapOrOrigin(const gm_model* model, const double pick[3], const double viewDir[3], double out[3],
                     double* outDir, OfferAll&& offerAll) {
  const int status =
      viewDir != nullptr ? findSnap(model, pick, viewDir, out, outDir, offerAll) : kBadArgument;
  // Unlike findSnap, this sets `out` on failure as well. It also demands a view direction, which
  // findSnap can do without.
  if (status != kSuccess) kOrigin.storeTo(out);
  return status;
}

}  // namespace
}  // namespace tervane

using namespace tervane;

int gm_edgepic_nearest_endpoint(const gm_model* model, const double pick[3], const double viewDir[3],
                                double out[3], double* outDir) {
  return findSnapOrOrigin(model, pick, viewDir, out, outDir, offerVertices);
}

int gm_edgepic_nearest_centerpoint(const gm_model* model, const double pick[3], const double viewDir[3],
                                   double out[3]) {
  return findSnapOrOrigin(model, pick, viewDir, out, nullptr, [](Search& search, Nodes nodes) {
    for (const gm_node& node : nodes) {
      if (roundRunLength(node.kind) > 0) search.offer(vectorOf(node));
    }
  });
}

int gm_edgepic_nearest_quadrantpoint(const gm_model* model, const double pick[3], const double viewDir[3],
                                     const double axis1[3], const double axis2[3], double out[3]) {
  return findSnapOrOrigin(model, pick, viewDir, out, nullptr, [&](Search& search, Nodes nodes) {
    // With an axis missing nothing is offered, so the call fails and `out` becomes the origin.
    if (axis1 == nullptr || axis2 == nullptr) return;
    forEachEdgeRun(nodes,
                   [&](Nodes run) { offerQuadrants(search, run, Vec3::from(axis1), Vec3::from(axis2)); });
  });
}

// `viewDir` may be null here, and distances are then taken from the picked point itself. On
// failure `out` keeps its value.
int gm_edgepic_nearest_point(const gm_model* model, const double pick[3], const double* viewDir,
                             double out[3], double* outDir) {
  return findSnap(model, pick, viewDir, out, outDir, [](Search& search, Nodes nodes) {
    forEachEdgeRun(nodes, [&](Nodes run) { offerEdgePoints(search, run); });
  });
}

int gm_edgepic_nearest_intersection_xy(const gm_model* model, const double p1[3], const double p2[3],
                                       const double viewDir[3], double out[3]) {
  if (model == nullptr || p1 == nullptr || p2 == nullptr || viewDir == nullptr || out == nullptr)
    return kBadArgument;
  return guardedStatus([&] {
    const std::optional<Vec3> crossing =
        firstCrossing(nodesOf(*model), Vec3::from(p1), Vec3::from(p2), normalized(Vec3::from(viewDir)));
    // `out` is written for a crossing alone; without one the status tells the caller to disregard
    // it.
    if (crossing) crossing->storeTo(out);
    return crossing ? kSuccess : kBadArgument;
  });
}

int gm_snap_ahead(const double p[3], const double q[3], const double direction[3]) {
  // Null arguments give 0, the same answer as for a point that isn't ahead.
  return p != nullptr && q != nullptr && direction != nullptr &&
         liesAhead(Vec3::from(p), Vec3::from(q), Vec3::from(direction));
}

double gm_snap_segment_ray(const double a[3], const double b[3], const double pick[3],
                           const double* direction, double outPoint[3], double outDirection[3],
                           double tolerance) {
  if (a == nullptr || b == nullptr || pick == nullptr) return kBadArgument;
  // `direction` is used as it comes, so it must have unit length, unlike the view directions that
  // findSnap normalizes. If it is null, the distance is to the point `pick`.
  const Snap snap = Pick{Vec3::from(pick), Vec3::fromOptional(direction)}.onSegment(Vec3::from(a),
                                                                                    Vec3::from(b), tolerance);
  snap.point.storeTo(outPoint);
  snap.direction.storeTo(outDirection);
  return snap.distance;
}

// Returns how many entries of `outDirections` were filled and leaves the rest alone. A normal
// along z with axes along x and z gives 2: (1, 0, 0) and (-1, 0, 0).
int gm_snap_quadrant_dirs(const double normal[3], const double axis1[3], const double axis2[3],
                          gm_point outDirections[4]) {
  if (normal == nullptr || axis1 == nullptr || axis2 == nullptr || outDirections == nullptr) return 0;
  return guardedStatus([&] {
    int count = 0;
    for (const Vec3 toward : quadrantDirections(Vec3::from(normal), Vec3::from(axis1), Vec3::from(axis2))) {
      toward.storeTo(outDirections[count++]);
    }
    return count;
  });
}

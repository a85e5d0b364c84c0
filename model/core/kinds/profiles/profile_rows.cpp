/*
 * Turns a profile into rows of vertices and arcs, and writes such rows as the nodes of a curve or
 * an ellipse. Curve profiles go point by point through CurveExpansion and then once through the
 * tangent marking, which needs the finished neighbours. Circles become two rows, and the remaining
 * types become plain vertices taken from their handle points. The smooth flags set by the marking
 * reach the writer as the parameter of an arc point, so marking comes before writing. An empty
 * optional means the profile could not be expanded, which is not the same as an empty list of
 * rows.
 */
#include "model/core/kinds/profiles/profile_rows.h"

#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/nodes/writers/lines.h"

namespace tervane::model {
namespace {

// Places in LengthLimits.
constexpr size_t kLeastRadiusLimit = 0;
constexpr size_t kShortestSegmentLimit = 2;

// The opening is the angle between the two sides as seen from the corner, so a straight run
// measures 180 degrees. Close to that the tangent of half the opening grows without bound, so such
// a corner stays a plain vertex.
constexpr double kFlattestRoundedCorner = 3.124139361069847;  // 179 degrees
constexpr double kTangentTolerance = 0.03490658503988659;     // 2 degrees

// The parameter of a curve's arc point.
constexpr uint16_t kArcStartsSmoothly = 0x1;
constexpr uint16_t kArcEndsSmoothly = 0x2;

// Expands the points of a curve profile, each in the light of its two neighbours.
class CurveExpansion {
 public:
  CurveExpansion(const Profile& profile, const LengthLimits& limits)
      : profile_(profile),
        leastRadius_(limits[kLeastRadiusLimit]),
        shortestSegment_(limits[kShortestSegmentLimit]) {}

  // One segment that is too short fails the whole profile. Points and definedPoints are read at
  // the same index, so the second must be at least as long as the first.
  std::optional<ProfileRows> rows() const {
    ProfileRows rows;
    for (size_t i = 0; i < profile_.points.size(); ++i) {
      std::optional<ProfileRow> row = rowAt(i);
      if (!row) return std::nullopt;
      row->sideMaterial = profile_.definedPoints[i].sideMaterial;
      // A point whose arc was dropped as too small is a plain vertex by now and does not carry its
      // variable on.
      if (row->hasArc()) row->variable = profile_.definedPoints[i].variable;
      rows.push_back(*row);
    }
    zm_profile_mark_tangents(rows, profile_.isClosed());
    return rows;
  }

 private:
  using Point = Profile::Point;

  std::optional<ProfileRow> rowAt(size_t i) const {
    const std::vector<Point>& points = profile_.points;
    const size_t count = points.size();
    const Point &point = points[i], &next = points[(i + 1) % count];
    // The last point of an open profile starts no segment. It has to return before the length
    // check, because `next` has wrapped round to the first point.
    if (!profile_.isClosed() && i + 1 == count) return ProfileRow::vertexAt(point.position);
    // Written as a negated comparison so that a distance that is not a number fails as well.
    if (!(distance(point.position, next.position) >= shortestSegment_)) return std::nullopt;

    // The height of an arc is signed, so its size is what counts against the limit. An arc that is
    // too flat falls through to a plain vertex, which makes its segment straight.
    if (point.type == Profile::kArcToNext && std::abs(point.value) >= leastRadius_) return arc(point, next);
    // The first point of an open profile has no previous side to round against. Adding the count
    // before subtracting keeps the unsigned index from wrapping: with 4 points, index 0 gives 3.
    if (isRounded(point) && (profile_.isClosed() || i > 0))
      return roundedCorner(points[(i + count - 1) % count], point, next);
    return ProfileRow::vertexAt(point.position);
  }

  bool isRounded(const Point& point) const {
    return point.type == Profile::kRoundedCorner && point.value > leastRadius_;
  }

  // The middle lies off the chord by the height, to the right of the direction of travel for a
  // positive one. From (0,0) to (10,0) with the normal along z and height 2 it is (5,-2), which
  // runs counterclockwise; height -2 gives (5,2) and the clockwise flag.
  ProfileRow arc(const Point& from, const Point& to) const {
    const Vec3 right = unitCross(direction(from.position, to.position), profile_.normal);
    ProfileRow row = ProfileRow::vertexAt(from.position);
    row.type = ProfileRow::kArc;
    row.value = from.value;
    if (from.value < 0) row.flags = ProfileRow::kClockwise;
    row.arcMiddle = midpoint(from.position, to.position) + right * from.value;
    row.arcEnd = to.position;
    return row;
  }

  // How much of a side the rounding may take. Two rounded corners share it in proportion to their radii.
  double roomTowards(const Point& corner, const Point& neighbour) const {
    // The shortest segment is set aside first, so that a straight piece of that length remains
    // between two roundings. On a side of 100 with a shortest segment of 1, radii 30 and 10 get
    // 74.25 and 24.75.
    const double room = distance(corner.position, neighbour.position) - shortestSegment_;
    return isRounded(neighbour) ? room * corner.value / (double{neighbour.value} + corner.value) : room;
  }

  // Starts from a plain vertex and changes it only once the rounding is known to fit, so a corner
  // that cannot be rounded keeps its position and loses nothing but the arc.
  ProfileRow roundedCorner(const Point& previous, const Point& corner, const Point& next) const {
    ProfileRow row = ProfileRow::vertexAt(corner.position);
    const double room = std::min(roomTowards(corner, previous), roomTowards(corner, next));
    const Vec3 back = direction(corner.position, previous.position);
    const Vec3 ahead = direction(corner.position, next.position);
    const double opening = angleBetween(back, ahead);
    if (!(room >= leastRadius_) || opening > kFlattestRoundedCorner) return row;

    const double slope = std::tan(opening / 2);
    // The tangent length is the distance from the corner to where the arc begins, and the radius
    // shrinks with it if room is short. At a right angle the slope is 1: a radius of 20 with room
    // for 15 gives a tangent and a radius of 15.
    const double tangent = std::min(corner.value / slope, room);
    const double radius = slope * tangent;
    row.type = ProfileRow::kRoundedCorner;
    row.value = toFloat(radius);
    // For a path that arrives along x and leaves along y, with the normal along z, the product is
    // positive and the arc runs counterclockwise.
    if (dot(cross(ahead, back), profile_.normal) < 0) row.flags = ProfileRow::kClockwise;
    row.arcStart += back * tangent;
    // The arc's centre lies on the bisector at tangent / cos(opening / 2) from the corner, and the
    // middle of the arc is one radius nearer. For a right angle and radius 15 that is 21.21 - 15 =
    // 6.21.
    row.arcMiddle += bisector(back, ahead) * (tangent / std::cos(opening / 2) - radius);
    row.arcEnd += ahead * tangent;
    return row;
  }

  // Held by reference, so the profile must outlive the expansion.
  const Profile& profile_;
  double leastRadius_, shortestSegment_;
};

// The second row has the type of an arc, but its arc points are not filled in. Callers have to
// test isCircle before they read those points.
ProfileRows circleRows(const Profile& circle) {
  ProfileRow center, start;
  center.type = ProfileRow::kCircleCenter;
  center.position = circle.points[0].position;
  center.value = circle.radius();
  start.type = ProfileRow::kArc;
  start.position = center.position + circle.xDirection() * center.value;
  return {center, start};
}

// The line of an arc's tangent at one of its ends.
Vec3 tangentAt(const ProfileRow& arc, Vec3 end) {
  const ArcPlane circle = circleThrough(arc.arcStart, arc.arcMiddle, arc.arcEnd);
  return circle.found ? unitCross(circle.normal, direction(circle.center, end)) : kAxisX;
}

// The joint is recorded on both rows, so each can be written without a look at its neighbour.
// Flags are only added, so marking again does not clear earlier ones.
void markIfSmooth(ProfileRow& before, Vec3 arriving, ProfileRow& after, Vec3 leaving) {
  if (!areParallel(arriving, leaving, kTangentTolerance)) return;
  before.flags |= ProfileRow::kSmoothEnd;
  after.flags |= ProfileRow::kSmoothStart;
}

uint16_t smoothnessOf(const ProfileRow& arc) {
  // A rounded corner touches both of its sides as a tangent by the way it is built, so its flags
  // are not consulted.
  if (arc.type == ProfileRow::kRoundedCorner) return kArcStartsSmoothly | kArcEndsSmoothly;
  return (arc.flags & ProfileRow::kSmoothStart ? kArcStartsSmoothly : 0) |
         (arc.flags & ProfileRow::kSmoothEnd ? kArcEndsSmoothly : 0);
}

}  // namespace

std::optional<ProfileRows> zm_profile_get_points(const Profile& profile, const LengthLimits& limits) {
  if (profile.points.empty()) return std::nullopt;
  if (profile.isCurve()) return CurveExpansion(profile, limits).rows();
  if (profile.type == Profile::kCircle) {
    // The limit holds for the value, be it the radius or the diameter.
    if (!(profile.points[0].value >= limits[kLeastRadiusLimit])) return std::nullopt;
    return circleRows(profile);
  }
  const std::vector<Vec3> centerAndCorners = profile.handle_points();
  ProfileRows rows;
  // The centre comes first and is skipped. An empty list passes through the loop untouched and
  // gives no rows.
  for (size_t i = 1; i < centerAndCorners.size(); ++i)
    rows.push_back(ProfileRow::vertexAt(centerAndCorners[i]));
  return rows;
}

void zm_profile_mark_tangents(ProfileRows& rows, bool closed) {
  const size_t count = rows.size();
  for (size_t i = 0; i < count; ++i) {
    ProfileRow& arc = rows[i];
    if (arc.type != ProfileRow::kArc) continue;

    if (closed || i > 0) {
      // If the previous row is a rounded corner, its arc ends on the line from its position to
      // this arc, so the direction from the position still holds.
      ProfileRow& previous = rows[(i + count - 1) % count];
      const Vec3 arriving = previous.type == ProfileRow::kArc ? tangentAt(previous, previous.arcEnd)
                                                              : direction(previous.position, arc.arcStart);
      markIfSmooth(previous, arriving, arc, tangentAt(arc, arc.arcStart));
    }
    // A following arc looks back at this one in its own turn.
    ProfileRow& next = rows[(i + 1) % count];
    // The direction after the joint needs the row beyond `next`. In an open profile of 4 rows, the
    // arc at row 1 can be compared with the line from row 2 to row 3, while the arc at row 2 ends
    // at the last row and has nothing to continue into.
    if (next.type != ProfileRow::kArc && (closed || i + 2 < count))
      markIfSmooth(arc, tangentAt(arc, arc.arcEnd), next,
                   direction(arc.arcEnd, rows[(i + 2) % count].position));
  }
}

bool zm_profile_add_curve(const ProfileRows& rows, Vec3 normal, uint16_t curveFlags, Linetype linetype,
                          NodeWriter& out) {
  if (rows.size() < 2) return false;
  if (isCircle(rows)) {
    const Vec3 center = rows[0].position;
    return addEllipse(out, linetype, {center, normal, rows[1].position - center},
                      curveFlags & kCurveClosedOutline ? kArcFilled : 0);
  }

  addCurveStart(out, linetype, rows[0].arcStart, curveFlags);
  for (const ProfileRow& row : rows) {
    const bool isLast = &row == &rows.back();
    // The first start is already written by addCurveStart, and a last plain vertex is written as
    // the end point. A vertex, a rounded corner and a vertex give start, midpoint, arc point,
    // midpoint, end. Rows are told apart by address, so the loop variable must stay a reference.
    if (&row != &rows.front() && (row.hasArc() || !isLast))
      out.add(GMNODE_CURVE_MIDPOINT, linetype, row.arcStart);
    if (row.hasArc()) out.add(GMNODE_CURVE_ARCPOINT, smoothnessOf(row), row.arcMiddle);
    // An arc to the next vertex needs no node for its end, because the next row begins there.
    if (row.type == ProfileRow::kRoundedCorner && !isLast)
      out.add(GMNODE_CURVE_MIDPOINT, linetype, row.arcEnd);
  }
  out.add(GMNODE_CURVE_ENDPOINT, linetype, rows.back().arcEnd);
  return true;
}

}  // namespace tervane::model

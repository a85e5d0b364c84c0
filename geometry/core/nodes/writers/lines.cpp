/*
 * Writes lines, polylines, arcs, circles and curve starts as runs of nodes in a fixed order.
 * Circular arcs become elliptic ones: addArcThrough finds a plane, addArc turns the end points
 * into a sweep, and addEllipse tests and writes the four nodes. The parameter of a node holds the
 * line type or the flags, depending on its place in the run. ellipticArcOf reads back what
 * addEllipse wrote, so the two must agree on the order.
 */
#include "geometry/core/nodes/writers/lines.h"

#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/math/lines/nearest.h"

namespace tervane {
namespace {

// Pieces of less than a degree are not worth drawing.
constexpr double kLatestStart = 6.265732014659637;   // 359 degrees
constexpr double kEarliestEnd = 3.1590459461097335;  // 181 degrees

// The margin past a right angle within which an end still counts as not yet clockwise of the
// start.
constexpr double kRoundingSine = 1e-12;
constexpr int kSmallestCurveNodeCount = 4;

// An end in the direction of the start gives 0, on whichever side rounding has put it.
double sweepOf(const CircularArc& arc) {
  // Without this an end at the start could come out as nearly a full turn. A full circle therefore
  // has to be written with addCircle.
  if (coincide(arc.start, arc.end)) return 0;
  const Vec3 toStart = arc.start - arc.center, toEnd = arc.end - arc.center;
  // This points a quarter turn anticlockwise from the start. For an end at 270 degrees the plain
  // angle is 90, but the end lies 180 degrees from `side`, so the sweep is 360 - 90 = 270.
  const Vec3 side = cross(arc.normal, toStart);
  const double angle = angleBetween(toEnd, toStart);
  const bool isClockwise = angleBetween(toEnd, side) > kHalfPi + kRoundingSine;
  return isClockwise ? kTwoPi - angle : angle;
}

}  // namespace

bool addLine(NodeWriter& out, Linetype linetype, Vec3 from, Vec3 to) {
  if (lengthSquared(to - from) < tolerances().pointSquared) return false;
  out.add(GMNODE_PLINE_STARTPOINT, linetype, from);
  // The end point's parameter is read as flags such as kPolylineFilled, so the line type must not
  // go here.
  out.add(GMNODE_PLINE_ENDPOINT, 0, to);
  return true;
}

void addPolyline(NodeWriter& out, Linetype linetype, std::span<const Vec3> points, uint16_t flags) {
  // back() below needs at least one point.
  if (points.empty()) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    out.add(i == 0 ? GMNODE_PLINE_STARTPOINT : GMNODE_PLINE_MIDPOINT, linetype, points[i]);
  }
  out.add(GMNODE_PLINE_ENDPOINT, flags, points.back());
}

void addRectangle(NodeWriter& out, Linetype linetype, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4) {
  const Vec3 outline[] = {p1, p2, p3, p4, p1};
  addPolyline(out, linetype, outline);
}

bool addEllipse(NodeWriter& out, Linetype linetype, const EllipticArc& arc, uint16_t flags) {
  // The absolute value lets arcs through whose end angle is below the start angle.
  const bool hasExtent = std::abs(arc.endAngle - arc.startAngle) > tolerances().angle &&
                         length(arc.baseAxis) > tolerances().point;
  if (!hasExtent) return false;
  out.add(GMNODE_ARC_CENTER, linetype, arc.center);
  out.add(GMNODE_ARC_NORMAL, flags, normalized(arc.normal));
  // Unlike the normal, the axis keeps its length, because that length is the radius.
  out.add(GMNODE_ARC_BASEAXIS, 0, arc.baseAxis);
  out.add(GMNODE_ARC_PARAMS, 0, {arc.startAngle, arc.endAngle, arc.ratio});
  return true;
}

bool addArc(NodeWriter& out, Linetype linetype, const CircularArc& arc, uint16_t flags) {
  return addEllipse(out, linetype, {arc.center, arc.normal, arc.start - arc.center, 0, sweepOf(arc)}, flags);
}

bool addArcThrough(NodeWriter& out, Linetype linetype, std::optional<Vec3> center, Vec3 start,
                   std::optional<Vec3> mid, Vec3 end) {
  const ArcPlane plane = arcPlaneOf(center, start, mid, end);
  return plane.found && addArc(out, linetype, {plane.center, plane.normal, start, end});
}

bool addCircle(NodeWriter& out, Linetype linetype, Vec3 center, Vec3 normal, double radius) {
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius > tolerances().point)) return false;
  out.add(GMNODE_CIRCLE_CENTER, linetype, center);
  out.add(GMNODE_CIRCLE_NORMAL, 0, normalized(normal));
  out.add(GMNODE_CIRCLE_RADIUS, 0, {radius, 0, 0});
  return true;
}

void addArcSecondHalf(NodeWriter& out, Linetype linetype, const CircularArc& arc, double startAngle,
                      double endAngle, Vec3 toZero) {
  const Vec3 atPi = arc.center - toZero, atTwoPi = arc.center + toZero;
  const auto addPiece = [&](Vec3 from, Vec3 to) {
    addArc(out, linetype, {arc.center, arc.normal, from, to});
  };
  const bool startsWithin = startAngle >= kPi;
  // The arc lies wholly in the second half, as from 200 to 300 degrees, and is passed on uncut.
  if (startsWithin && endAngle > startAngle) {
    addPiece(arc.start, arc.end);
    return;
  }
  // From here on an arc that starts in the second half runs on through angle 0. One from 300 to
  // 200 degrees gives two pieces, 300 to 360 here and 180 to 200 below.
  if (startsWithin && startAngle < kLatestStart) addPiece(arc.start, atTwoPi);
  if (endAngle > kEarliestEnd) {
    addPiece(atPi, arc.end);
  } else if (!startsWithin && startAngle > endAngle) {
    // An arc from 90 round to 30 degrees covers the whole second half, whereas one from 30 to 90
    // misses it and writes nothing.
    addPiece(atPi, atTwoPi);
  }
}

void addCurveStart(NodeWriter& out, Linetype linetype, Vec3 point, uint16_t flags) {
  // Makes room beyond the two nodes written here, for the points that callers append one by one.
  out.reserve(kSmallestCurveNodeCount);
  out.add(GMNODE_CURVE_HEADER, flags);
  out.add(GMNODE_CURVE_STARTPOINT, linetype, point);
}

EllipticArc ellipticArcOf(Nodes run) {
  return {vectorOf(run[0]), vectorOf(run[1]), vectorOf(run[2]), run[3].x, run[3].y, run[3].z};
}

}  // namespace tervane

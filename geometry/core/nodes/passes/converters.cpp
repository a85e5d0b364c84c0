/*
 * Turns polylines, elliptic arcs and curves among a model's nodes into lines, arcs, outlines or
 * faces. The flat functions at the end go through convertAt, which puts a NodeReader on the model
 * and a NodeWriter on the output, runs one conversion and stores the index back. The reader moves
 * on even for a malformed shape, so that a loop over a model comes to an end. Curves go one of two
 * ways: closed outlines are gathered into a single list of points, while the others are written
 * piece by piece.
 */
#include "geometry/core/nodes/passes/converters.h"

#include "foundation/numeric.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/curves/arcs.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/kind_table.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/core/polygons/planar_faces.h"
#include "tervane/geometry/curve_converters.h"

namespace tervane {
namespace {

constexpr int kFilledArcPointLimit = 130;
constexpr int kLeastAreaPoints = 3;

bool isAtCurveNode(const NodeReader& nodes) {
  return isKindWithin(nodes.peek().kind, GMNODE_CURVE_HEADER, GMNODE_CURVE_ENDPOINT);
}

bool appendInnerArcPoints(std::vector<Vec3>& points, Vec3 start, Vec3 mid, Vec3 end, double step) {
  const ArcPlane plane = circleThrough(start, mid, end);
  if (!plane.found) return false;
  const std::vector<Vec3> arc = arcPoints({plane.center, plane.normal, start, end}, step);
  // The arc's end points are left out: the start is in the list already and the end follows as a
  // node of its own. Where the step yields no inner points, `mid` is kept so that the arc does not
  // shrink to its chord.
  if (arc.size() > 2) {
    points.insert(points.end(), arc.begin() + 1, arc.end() - 1);
  } else {
    points.push_back(mid);
  }
  return true;
}

// From the start point on. Stays at the node that it cannot use.
std::vector<Vec3> readPointsToEnd(NodeReader& nodes, double step) {
  std::vector<Vec3> points;
  for (Vec3 previous; !nodes.atEnd();) {
    const gm_node node = nodes.peek();
    if (node.kind != GMNODE_CURVE_ARCPOINT) {
      points.push_back(vectorOf(node));
    } else if (nodes.remaining() < 2 ||
               !appendInnerArcPoints(points, previous, vectorOf(node), vectorOf(nodes.peek(1)), step)) {
      break;
    }
    nodes.skip();
    if (node.kind == GMNODE_CURVE_ENDPOINT) return points;
    previous = vectorOf(node);
  }
  // No end point was reached, so the points gathered so far are dropped.
  return {};
}

bool convertClosedCurve(NodeReader& nodes, NodeWriter& out, double step, bool asFaces) {
  const Linetype linetype = nodes.peek().parameter;
  const std::vector<Vec3> points = readCurvePoints(nodes, step).points;
  if (points.size() < kLeastAreaPoints) return false;
  if (asFaces) return addPlanarPolygon(points, linetype, out);
  addPolyline(out, linetype, points, kPolylineClosedOutline);
  return true;
}

bool convertOpenCurve(NodeReader& nodes, NodeWriter& out, bool closeByLine) {
  gm_node node = nodes.next();
  const Vec3 start = vectorOf(node);
  Vec3 previous = start;
  Linetype linetype = node.parameter;

  while (node.kind != GMNODE_CURVE_ENDPOINT) {
    if (!isAtCurveNode(nodes)) return false;
    node = nodes.next();
    const Vec3 point = vectorOf(node);
    // A repeated point draws nothing. If it is an arc point, the arc is given up and a middle or
    // end point behind it is joined by a straight line. `node` has moved on already, so a repeated
    // end point still ends the loop.
    if (coincide(point, previous)) continue;

    if (node.kind == GMNODE_CURVE_ARCPOINT) {
      if (!isAtCurveNode(nodes)) return false;
      node = nodes.next();
      const Vec3 end = vectorOf(node);
      const bool isArc =
          !coincide(point, end) && addArcThrough(out, linetype, std::nullopt, previous, point, end);
      if (!isArc) addLine(out, linetype, previous, end);
      previous = end;
    } else if (node.kind == GMNODE_CURVE_MIDPOINT || node.kind == GMNODE_CURVE_ENDPOINT) {
      addLine(out, linetype, previous, point);
      previous = point;
      // The line is drawn before the linetype changes: a start with 1, a middle point with 2 and
      // an end give a first line of 1 and a second of 2.
      linetype = node.parameter;
    }
  }
  if (closeByLine && !coincide(previous, start)) addLine(out, linetype, previous, start);
  return true;
}

template <class Convert>
int convertAt(const gm_model* model, int* index, gm_model* out, Convert convert) {
  return readAt(model, index, [&](NodeReader& nodes) {
    const int32_t start = nodes.index();
    const int status =
        writeToOptional(out, [&](NodeWriter& writer) { return successIf(convert(nodes, writer)); });
    // Memory may have run out before the first node was taken.
    if (nodes.index() == start) nodes.skip();
    return status;
  });
}

}  // namespace

bool convertPolyline(NodeReader& nodes, NodeWriter& out, bool asFaces) {
  const Nodes ahead = nodes.rest();
  // For faces the search begins one node later, so that a first node of the end kind is not taken
  // for a whole polygon.
  const auto searchFrom = asFaces && !ahead.empty() ? ahead.begin() + 1 : ahead.begin();
  const auto end = std::find_if(searchFrom, ahead.end(),
                                [](const gm_node& node) { return node.kind == GMNODE_PLINE_ENDPOINT; });
  const bool isComplete = end != ahead.end();
  const Nodes run(ahead.begin(), isComplete ? end + 1 : end);
  nodes.skip(std::max<int64_t>(std::ssize(run), 1));

  if (asFaces && !isComplete) return false;
  // `end` can be read here because a run without an end point has returned above if faces are
  // wanted. The fill flag sits on the end node, the linetype on the first. Unfilled polylines are
  // copied even when faces are wanted.
  if (!asFaces || !hasFlag(end->parameter, kPolylineFilled)) {
    out.add(run);
    return true;
  }
  std::vector<Vec3> points(run.size());
  std::ranges::transform(run, points.begin(), vectorOf);
  return addPlanarPolygon(points, run[0].parameter, out);
}

bool convertEllipse(NodeReader& nodes, NodeWriter& out, double step, bool asFaces) {
  const Nodes run = nodes.take(kArcNodeCount);
  if (run.empty()) return false;
  if (!out || !hasFlag(run[1].parameter, kArcFilled)) {
    out.add(run);
    return true;
  }

  const Linetype linetype = run[0].parameter;
  const EllipticArc arc = ellipticArcOf(run);
  const std::vector<Vec3> points = ellipsePoints(arc, step, kFilledArcPointLimit);
  if (points.size() < 2) return false;
  if (asFaces) {
    addFaceFan(out, arc.center, points, linetype);
  } else {
    addPolyline(out, linetype, points, kPolylineClosedOutline);
  }
  return true;
}

bool convertCurve(NodeReader& nodes, NodeWriter& out, double step, bool asFaces) {
  // Without an output one node is stepped over, not the whole curve, so the index does not tell
  // where the curve ends.
  if (!out) {
    nodes.skip();
    return true;
  }
  const bool hasHeader = nodes.isAt(GMNODE_CURVE_HEADER);
  const uint16_t flags = hasHeader ? nodes.next().parameter : 0;
  if (!nodes.isAt(GMNODE_CURVE_STARTPOINT)) {
    // A header already taken counts as progress; without one a node must be skipped, or the reader
    // would stay put.
    if (!hasHeader) nodes.skip();
    return false;
  }
  if (hasFlag(flags, kCurveClosedOutline)) return convertClosedCurve(nodes, out, step, asFaces);
  return convertOpenCurve(nodes, out, hasFlag(flags, kCurveClosedByLine));
}

CurvePoints readCurvePoints(NodeReader& nodes, double step) {
  // A header with fewer than two nodes behind it is not read as one, and the flags are then 0.
  // Once it is read, its flags come back even if the points fail.
  const bool hasHeader = nodes.remaining() >= kLeastAreaPoints && nodes.isAt(GMNODE_CURVE_HEADER);
  const uint16_t flags = hasHeader ? nodes.next().parameter : 0;
  if (nodes.remaining() < kLeastAreaPoints || !nodes.isAt(GMNODE_CURVE_STARTPOINT)) {
    if (!hasHeader) nodes.skip();
    return {{}, flags};
  }
  return {readPointsToEnd(nodes, step), flags};
}

}  // namespace tervane

using namespace tervane;

int gm_pline_convert(const gm_model* model, int* index, gm_model* out, bool asFaces) {
  return convertAt(model, index, out, [&](NodeReader& nodes, NodeWriter& writer) {
    return convertPolyline(nodes, writer, asFaces);
  });
}

int gm_ellipse_convert(const gm_model* model, int* index, gm_model* out, double step, bool asFaces) {
  return convertAt(model, index, out, [&](NodeReader& nodes, NodeWriter& writer) {
    const int32_t start = nodes.index();
    const bool converted = convertEllipse(nodes, writer, step, asFaces);
    // Callers stepping through a model by hand go on at the node after a group cut short.
    if (nodes.index() > nodes.model().count) nodes.seek(start + 1);
    return converted;
  });
}

int gm_curve_convert(const gm_model* model, int* index, gm_model* out, double step, bool asFaces) {
  return convertAt(model, index, out, [&](NodeReader& nodes, NodeWriter& writer) {
    return convertCurve(nodes, writer, step, asFaces);
  });
}

bool gm_curve_to_points(const gm_model* model, int* index, double step, CGmPointArray* points,
                        uint16_t* headerFlags) {
  if (headerFlags != nullptr) *headerFlags = 0;
  if (points != nullptr) points->reset();
  // Null is read as an empty model, so the index still moves on by one and the outputs stay
  // cleared. With null `points` the result is false, but the flags and the index are still given.
  const gm_model none{};
  return kSuccess ==
         convertAt(model != nullptr ? model : &none, index, nullptr, [&](NodeReader& nodes, NodeWriter&) {
           const CurvePoints curve = readCurvePoints(nodes, step);
           if (headerFlags != nullptr) *headerFlags = curve.flags;
           return points != nullptr && !curve.points.empty() && appendPoints(*points, curve.points);
         });
}

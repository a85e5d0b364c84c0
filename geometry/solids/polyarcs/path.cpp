/*
 * Turns the flat nodes of a polyarc into pieces that know their place along the path, so that
 * callers can work in lengths. pathOf walks the nodes in order and makes one piece of an arc and
 * one of a polyline segment; an offset is the end of the piece before it. A piece can then name
 * the point at a length from its start, or write part of its arc, and for an arc both go through
 * angleAlong and radiusAt.
 */
#include "geometry/solids/polyarcs/path.h"

namespace tervane {
namespace {

// Both axes have the length of the base axis, so the arc is taken as round here whatever its
// ratio.
Vec3 radiusAt(const EllipticArc& arc, double angle) {
  return std::cos(angle) * arc.baseAxis +
         std::sin(angle) * length(arc.baseAxis) * normalized(cross(arc.normal, arc.baseAxis));
}

// With radius 2, a length of 3 is 1.5 radians past the start. A radius of 0 would divide by zero,
// so the start angle stands for any length.
double angleAlong(const EllipticArc& arc, double along) {
  const double radius = length(arc.baseAxis);
  return radius > 0 ? arc.startAngle + along / radius : arc.startAngle;
}

PathPiece arcPiece(Nodes nodes, size_t first, double offset) {
  const EllipticArc arc = ellipticArcOf(nodes.subspan(first));
  return {first,
          first + kArcNodeCount,
          nodes[first].parameter,
          offset,
          (arc.endAngle - arc.startAngle) * length(arc.baseAxis),
          arc.center + radiusAt(arc, arc.startAngle),
          arc.center + radiusAt(arc, arc.endAngle),
          arc};
}

bool continuesPolyline(Nodes nodes, size_t index) {
  return index + 1 < nodes.size() && nodes[index].kind != GMNODE_PLINE_ENDPOINT &&
         (nodes[index + 1].kind == GMNODE_PLINE_MIDPOINT || nodes[index + 1].kind == GMNODE_PLINE_ENDPOINT);
}

}  // namespace

Vec3 PathPiece::pointAt(double along) const {
  return arc ? arc->center + radiusAt(*arc, angleAlong(*arc, along)) : movedToward(start, end, along);
}

void PathPiece::addArcPart(NodeWriter& out, Linetype partLinetype, double from, double to,
                           uint16_t flags) const {
  EllipticArc part = *arc;
  if (to < length) part.endAngle = angleAlong(*arc, to);
  if (from > 0) {
    const double cut = angleAlong(*arc, from);
    // The part gets a new base axis at the cut, so its angles count from 0: an arc from 0.5 to 2
    // cut at 1 becomes one from 0 to 1. The right side is built in full before `part` changes, so
    // it still reads the end angle set above.
    part = {arc->center, arc->normal, radiusAt(*arc, cut), 0, part.endAngle - cut, arc->ratio};
  }
  // Readers take an arc with next to no sweep for a full circle.
  if (!addEllipse(out, partLinetype, part, flags)) addLine(out, partLinetype, pointAt(from), pointAt(to));
}

std::vector<PathPiece> pathOf(Nodes nodes) {
  std::vector<PathPiece> path;
  const auto lengthSoFar = [&] { return path.empty() ? 0 : path.back().endOffset(); };
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].kind == GMNODE_ARC_CENTER && i + kArcNodeCount <= nodes.size()) {
      path.push_back(arcPiece(nodes, i, lengthSoFar()));
      // One node less than the arc has, because the loop's own step adds the last.
      i += kArcNodeCount - 1;
    } else if (nodes[i].kind == GMNODE_PLINE_STARTPOINT) {
      // Leaves `i` on the last node of the polyline, which the outer loop then steps over.
      // Neighbouring segments share a node, so three corners with gaps of 3 and 4 give two pieces
      // at offsets 0 and 3.
      for (int ordinal = 0; continuesPolyline(nodes, i); ++i, ++ordinal) {
        const Vec3 start = vectorOf(nodes[i]), end = vectorOf(nodes[i + 1]);
        path.push_back({i, i + 2, nodes[i].parameter, lengthSoFar(), distance(start, end), start, end,
                        std::nullopt, ordinal, !continuesPolyline(nodes, i + 1)});
      }
    }
  }
  return path;
}

}  // namespace tervane

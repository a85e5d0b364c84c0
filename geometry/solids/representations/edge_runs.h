#pragma once

// The runs of an edge picture: polylines, circles and arcs.

#include "geometry/core/nodes/writers/lines.h"

namespace tervane {

/// The length of the circle or arc run that starts with `kind`; 0 for other kinds.
constexpr size_t roundRunLength(uint16_t kind) {
  if (kind == GMNODE_CIRCLE_CENTER) return kCircleNodeCount;
  return kind == GMNODE_ARC_CENTER ? kArcNodeCount : 0;
}

struct CircleRun {
  Vec3 center, normal;
  double radius;

  static CircleRun of(Nodes run) { return {vectorOf(run[0]), vectorOf(run[1]), run[2].x}; }
  std::vector<Vec3> points(int count) const {
    return circlePoints(center, radius, normal, std::nullopt, count);
  }
};

constexpr bool isCircularRatio(double ratio) { return ratio >= 0.999 && ratio <= 1.001; }

/// `angle` brought into 0 to 2 pi.
inline double withinOneTurn(double angle) { return angle - kTwoPi * std::floor(angle / kTwoPi); }

/// Whether an arc from `start` to `end`, both of any number of turns, passes `angle`.
inline bool sweepsOver(double start, double end, double angle, double margin = 0) {
  const double sweep = end > start ? end - start : kTwoPi - withinOneTurn(start - end);
  return withinOneTurn(angle - start + margin) <= sweep + 2 * margin;
}

/// The run at the head of `nodes`, which must not be empty: a circle, an arc, a polyline as far as it is
/// unbroken, or else one node. A circle or arc may be cut short by the end.
inline Nodes firstEdgeRun(Nodes nodes) {
  size_t count = std::clamp<size_t>(roundRunLength(nodes[0].kind), 1, nodes.size());
  if (nodes[0].kind != GMNODE_PLINE_STARTPOINT) return nodes.first(count);
  const auto isAt = [&](uint16_t kind) { return count < nodes.size() && nodes[count].kind == kind; };
  while (isAt(GMNODE_PLINE_MIDPOINT) || isAt(GMNODE_HIDE_POINT)) ++count;
  return nodes.first(isAt(GMNODE_PLINE_ENDPOINT) ? count + 1 : count);
}

inline bool isPolyline(Nodes run) { return run[0].kind == GMNODE_PLINE_STARTPOINT; }
inline bool isCircle(Nodes run) {
  return run[0].kind == GMNODE_CIRCLE_CENTER && run.size() == kCircleNodeCount;
}
inline bool isArc(Nodes run) { return run[0].kind == GMNODE_ARC_CENTER && run.size() == kArcNodeCount; }
inline bool isCutShort(Nodes run) { return run.size() < roundRunLength(run[0].kind); }

template <class Visit>
void forEachEdgeRun(Nodes nodes, Visit&& visit) {
  while (!nodes.empty()) {
    const Nodes run = firstEdgeRun(nodes);
    nodes = nodes.subspan(run.size());
    visit(run);
  }
}

}  // namespace tervane

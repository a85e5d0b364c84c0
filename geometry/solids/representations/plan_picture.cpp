/*
 * Projects an edge picture onto the plane z = 0. Level circles and arcs keep their kind, tilted
 * ones become elliptic arcs, lines or polylines, and the points of polylines and faces are
 * flattened one by one. PlanPicture gathers the nodes in a vector of its own, because a later
 * point may still alter or remove the node before it. The writer receives them once all runs are
 * through.
 */
#include "geometry/core/math/lines/nearest.h"
#include "geometry/solids/representations/edge_passes.h"
#include "geometry/solids/representations/edge_runs.h"

namespace tervane {
namespace {

// Of the z component of a curve's normal.
constexpr double kLevelAbove = 0.9999;
// For a unit normal this means a plane within about half a degree of plumb, which is drawn as a
// line.
constexpr double kEdgeOnBelow = 0.008;

constexpr double kCircularWithin = 0.0001;
// An angle of 11.25 degrees, or 32 steps to a full turn.
constexpr double kEllipseStep = kPi / 16;

bool isEdgeOn(Vec3 normal) { return std::abs(normal.z) < kEdgeOnBelow; }

// The direction in a tilted plane that keeps its length in plan.
Vec3 levelAxis(Vec3 normal) { return unitCross(kAxisZ, normal); }
// The ratio of the short to the long axis in plan: a circle of radius 10 whose unit normal has z =
// 0.5 becomes an ellipse with half axes 10 and 5.
double foreshortening(Vec3 normal) { return std::abs(normalized(normal).z); }

// An arc's angles shifted by whole turns, until the arc touches the first turn.
void shiftIntoFirstTurn(double& start, double& end) {
  const auto shift = [&](double turns) {
    start += turns * kTwoPi;
    end += turns * kTwoPi;
  };
  // An arc from 900 to 990 degrees moves back two turns, to 180 and 270. Both angles move
  // together, so the sweep is unchanged.
  if (start > kTwoPi + kTenthDegree) shift(-std::ceil((start - kTwoPi - kTenthDegree) / kTwoPi));
  if (end < -kTenthDegree) shift(std::ceil((-kTenthDegree - end) / kTwoPi));
}

Vec3 farthestInPlan(std::span<const Vec3> points, Vec3 from) {
  return *std::ranges::max_element(points, {}, [&](Vec3 point) { return lengthSquaredXy(point - from); });
}

// The node kinds of a polyline or a planar face.
struct Chain {
  uint16_t start, mid, end;
};
constexpr Chain kPolyline{GMNODE_PLINE_STARTPOINT, GMNODE_PLINE_MIDPOINT, GMNODE_PLINE_ENDPOINT};
constexpr Chain kFace{GMNODE_PFACE_STARTPOINT, GMNODE_PFACE_MIDPOINT, GMNODE_PFACE_ENDPOINT};

class PlanPicture {
 public:
  Nodes nodes() const { return nodes_; }

  void add(Nodes run) {
    if (isCircle(run) || isArc(run)) {
      addRound(run);
    } else if (isCutShort(run)) {
      // The remains of a circle or arc at the end of the picture are copied without flattening;
      // addPlanPicture reports them.
      nodes_.insert(nodes_.end(), run.begin(), run.end());
    } else {
      for (const gm_node& node : run) addNode(node);
    }
  }

 private:
  void addRound(Nodes run) {
    const Linetype linetype = run[0].parameter;
    if (std::abs(run[1].z) > kLevelAbove) {
      append(run[0].kind, linetype, vectorOf(run[0]));
      // Only the centre is flattened. The nodes after it hold the normal and the measures, which
      // must not lose their z.
      nodes_.insert(nodes_.end(), run.begin() + 1, run.end());
    } else if (isCircle(run)) {
      addTiltedCircle(linetype, CircleRun::of(run));
    } else if (const EllipticArc arc = ellipticArcOf(run); std::abs(arc.ratio - 1) < kCircularWithin) {
      addTiltedArc(linetype, arc, run[1].parameter);
    } else {
      addTiltedEllipse(linetype, arc);
    }
  }

  void addTiltedCircle(Linetype linetype, const CircleRun& circle) {
    const Vec3 radius = levelAxis(circle.normal) * circle.radius;
    if (isEdgeOn(circle.normal)) return addLine(linetype, circle.center + radius, circle.center - radius);
    addArc(linetype, {circle.center, kAxisZ, radius, 0, kTwoPi, foreshortening(circle.normal)}, 0);
  }

  void addTiltedArc(Linetype linetype, const EllipticArc& arc, uint16_t flags) {
    const Vec3 level = levelAxis(arc.normal), radius = level * length(arc.baseAxis);
    // The angle in the arc's plane from the level axis to the old base axis. Adding it makes the
    // arc's angles count from the level axis, the new base: with a turn of 90 degrees, 0 to 90
    // becomes 90 to 180.
    const double turn = std::atan2(dot(unitCross(arc.normal, level), arc.baseAxis), dot(level, arc.baseAxis));
    double start = arc.startAngle + turn, end = arc.endAngle + turn;
    shiftIntoFirstTurn(start, end);
    if (isEdgeOn(arc.normal)) {
      // Seen edge on, the arc covers the range of its cosines along the level axis. From 30 to 200
      // degrees it passes 180 but not 0, so the line runs from 0.87 to -1 times the radius.
      const double most = sweepsOver(start, end, 0) ? 1 : std::max(std::cos(start), std::cos(end));
      const double least = sweepsOver(start, end, kPi) ? -1 : std::min(std::cos(start), std::cos(end));
      return addLine(linetype, arc.center + radius * most, arc.center + radius * least);
    }
    // Keeps the side the normal points to, so that the arc still runs the same way round in plan.
    const Vec3 normal{0, 0, arc.normal.z < 0 ? -1.0 : 1.0};
    addArc(linetype, {arc.center, normal, radius, start, end, foreshortening(arc.normal)}, flags);
  }

  void addTiltedEllipse(Linetype linetype, const EllipticArc& arc) {
    const std::vector<Vec3> points = ellipsePoints(arc, kEllipseStep);
    if (points.size() < 2) return;
    if (isEdgeOn(arc.normal)) {
      // In plan the points lie nearly on one line, so the one farthest from the centre is one end,
      // and the one farthest from that is the other.
      const Vec3 first = farthestInPlan(points, arc.center);
      return addLine(linetype, first, farthestInPlan(points, first));
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      append(i == 0 ? kPolyline.start : kPolyline.mid, linetype, points[i]);
    }
    append(kPolyline.end, 0, points.back());
  }

  void addNode(const gm_node& node) {
    switch (node.kind) {
      case kPolyline.mid: return addMidPoint(node, kPolyline);
      case kFace.mid: return addMidPoint(node, kFace);
      case kPolyline.end: return addEndPoint(node, kPolyline);
      case kFace.end: return addEndPoint(node, kFace);
      case kPolyline.start:
      case kFace.start:
      case GMNODE_HIDE_POINT:
      case GMNODE_TXT_POS:
      case GMNODE_TXTLINE_POS: return append(node.kind, node.parameter, vectorOf(node));
      // Other kinds are copied with their z, as their coordinates need not be a position.
      default: nodes_.push_back(node);
    }
  }

  // A plumb segment vanishes, and its line type with it.
  void addMidPoint(const gm_node& node, const Chain& chain) {
    if (repeatsLastPoint(node, chain)) {
      // The kept point takes the line type of the segment that now leaves it, but stays a start if
      // it was one.
      nodes_.back().parameter = node.parameter;
    } else {
      append(node.kind, node.parameter, vectorOf(node));
    }
  }

  void addEndPoint(const gm_node& node, const Chain& chain) {
    if (repeatsLastPoint(node, chain)) {
      // If the end falls on the start, nothing is left to draw and both go. If it falls on a
      // middle point, the end takes that point's place.
      const bool vanishes = lastIs(chain.start);
      nodes_.pop_back();
      if (vanishes) return;
    }
    // A face reduced to two points has no area, so it is turned into a polyline.
    if (node.kind == kFace.end && lastIs(kFace.start)) {
      nodes_.back().kind = kPolyline.start;
      append(kPolyline.end, node.parameter, vectorOf(node));
    } else {
      append(node.kind, node.parameter, vectorOf(node));
    }
  }

  bool lastIs(uint16_t kind) const { return !nodes_.empty() && nodes_.back().kind == kind; }

  bool repeatsLastPoint(const gm_node& node, const Chain& chain) const {
    return (lastIs(chain.start) || lastIs(chain.mid) || lastIs(GMNODE_HIDE_POINT)) &&
           coincideXy(vectorOf(nodes_.back()), vectorOf(node));
  }

  void addLine(Linetype linetype, Vec3 from, Vec3 to) {
    append(kPolyline.start, linetype, from);
    append(kPolyline.end, 0, to);
  }

  void addArc(Linetype linetype, const EllipticArc& arc, uint16_t flags) {
    append(GMNODE_ARC_CENTER, linetype, arc.center);
    nodes_.push_back(makeNode(GMNODE_ARC_NORMAL, flags, arc.normal));
    append(GMNODE_ARC_BASEAXIS, 0, arc.baseAxis);
    // Bypasses append, which would flatten the ratio in z to 0.
    nodes_.push_back(makeNode(GMNODE_ARC_PARAMS, 0, {arc.startAngle, arc.endAngle, arc.ratio}));
  }

  void append(uint16_t kind, uint16_t parameter, Vec3 point) {
    nodes_.push_back(makeNode(kind, parameter, flattened(point)));
  }

  std::vector<gm_node> nodes_;
};

}  // namespace

bool addPlanPicture(NodeWriter& out, Nodes picture) {
  PlanPicture plan;
  bool complete = true;
  forEachEdgeRun(picture, [&](Nodes run) {
    // Only the last run can be cut short, so the value left by the last round holds for the whole
    // picture. An empty picture counts as complete.
    complete = !isCutShort(run);
    plan.add(run);
  });
  out.add(plan.nodes());
  return complete;
}

}  // namespace tervane

/*
 * Reworks finished edge pictures: it moves hidden lines to the front, removes a line type, or
 * replaces the picture by its plan or by polylines. Most passes take the picture run by run
 * through forEachEdgeRun and write to a separate model, which then takes the picture's place. The
 * removal of lines instead steps through the nodes itself and compacts them in place.
 */
#include "geometry/solids/representations/edge_passes.h"

#include "foundation/numeric.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/solids/representations/edge_runs.h"
#include "tervane/geometry/edge_pictures.h"
#include "tervane/geometry/model_queries.h"

namespace tervane {
namespace {

constexpr double kFinestDegrees = 2, kCoarsestDegrees = 45;
constexpr double kNoSweep = 0.01 * kOneDegree;
constexpr int kLeastArcSegments = 5;
constexpr int kArcPointLimit = 202;

bool isHidden(const gm_node& node) { return node.parameter == GM_LINETYPE_HIDDEN; }

// A polyline is broken without its end point or with a hide point inside, a circle or arc if the
// picture ends too early. One such run makes orderByHidden keep the old order of the whole
// picture.
bool isBroken(Nodes run) {
  if (!isPolyline(run)) return isCutShort(run);
  return run.back().kind != GMNODE_PLINE_ENDPOINT ||
         std::ranges::any_of(run, [](const gm_node& node) { return node.kind == GMNODE_HIDE_POINT; });
}

// Splits a polyline wherever the visibility changes. The point of change is written twice, as the
// end in the old list and as the start in the new one, so no segment is lost.
void dealPolyline(Nodes polyline, NodeWriter& hidden, NodeWriter& others) {
  const auto listOf = [&](const gm_node& node) { return isHidden(node) ? &hidden : &others; };
  NodeWriter* list = listOf(polyline[0]);
  for (gm_node node : polyline) {
    if (node.kind == GMNODE_PLINE_MIDPOINT && listOf(node) != list) {
      list->add(GMNODE_PLINE_ENDPOINT, 0, vectorOf(node));
      list = listOf(node);
      node.kind = GMNODE_PLINE_STARTPOINT;
    }
    list->add(node);
  }
}

void addArcAsPolyline(NodeWriter& out, Linetype linetype, const EllipticArc& arc, double step) {
  double sweep = arc.endAngle - arc.startAngle;
  // Equal angles mean a full turn, and an arc from 350 to 10 degrees gets -340 + 360 = 20.
  if (sweep < kNoSweep) sweep += kTwoPi;
  // Small arcs still get five segments: a sweep of 20 degrees with a step of 45 is drawn in steps
  // of 4.
  if (kLeastArcSegments * step > sweep) step = sweep / kLeastArcSegments;
  std::vector<Vec3> points = ellipsePoints(arc, step, kArcPointLimit);
  if (points.size() < 2) return;
  const auto last = points.end() - 1;
  // The last point is kept out of the comparison, so the arc still ends exactly there and at least
  // two points remain.
  points.erase(std::unique(points.begin(), last, coincide), last);
  addPolyline(out, linetype, points, linetype);
}

// Replaces the picture by what `write(out, nodes)` makes of it.
template <class Write>
int rewrite(gm_model* picture, Write&& write) {
  if (picture == nullptr) return kBadArgument;
  OwnedModel result;
  const int status = writeTo(&result, [&](NodeWriter& out) { return write(out, nodesOf(*picture)); });
  // Happens whatever the status, so the old nodes are gone after a failure too.
  result.moveTo(*picture);
  return status;
}

}  // namespace

void orderByHidden(gm_model& picture) {
  OwnedModel ordered, rest;
  NodeWriter hidden(&ordered), others(&rest);
  hidden.reserve(picture.count);
  others.reserve(picture.count);
  bool broken = false;
  forEachEdgeRun(nodesOf(picture), [&](Nodes run) {
    if (isBroken(run)) {
      broken = true;
    } else if (isPolyline(run)) {
      dealPolyline(run, hidden, others);
    } else {
      (run.size() > 1 && isHidden(run[0]) ? hidden : others).add(run);
    }
  });
  // The hidden lines are complete by now; all the rest follows them in its original order.
  hidden.add(nodesOf(rest));
  if (hidden.failed()) {
    gm_model_reset(&picture);
  } else if (!broken) {
    ordered.moveTo(picture);
  }
}

void removeLines(gm_model& picture, Linetype linetype) {
  const std::span<gm_node> nodes = nodesOf(picture);
  // Each node read yields at most one node written, so the write position cannot overtake the read
  // position.
  int32_t kept = 0;
  bool drawing = false;
  for (size_t i = 0; i < nodes.size();) {
    const gm_node node = nodes[i];
    const size_t end = std::min(i + std::max<size_t>(roundRunLength(node.kind), 1), nodes.size());
    const bool isWanted = node.parameter != linetype;
    if (node.kind == GMNODE_PLINE_STARTPOINT || node.kind == GMNODE_PLINE_MIDPOINT) {
      // Tells whether the previous segment was kept and ends here. Removing type 2 from a start of
      // type 1, a middle of type 2 and a middle of type 1 gives a start, an end and a new start.
      const bool continues = std::exchange(drawing, isWanted) && node.kind == GMNODE_PLINE_MIDPOINT;
      if (isWanted) {
        nodes[kept++] = makeNode(continues ? GMNODE_PLINE_MIDPOINT : GMNODE_PLINE_STARTPOINT, node.parameter,
                                 vectorOf(node));
      } else if (continues) {
        nodes[kept++] = makeNode(GMNODE_PLINE_ENDPOINT, 0, vectorOf(node));
      }
    } else if (node.kind == GMNODE_PLINE_ENDPOINT) {
      if (drawing) nodes[kept++] = node;
    } else if (isWanted || roundRunLength(node.kind) == 0) {
      while (i < end) nodes[kept++] = nodes[i++];
    }
    i = end;
  }
  picture.count = kept;
}

void addPolylinePicture(NodeWriter& out, Nodes picture, double stepDegrees) {
  stepDegrees = stepDegrees > kFinestDegrees ? std::min(stepDegrees, kCoarsestDegrees) : kFinestDegrees;
  // The 0.1 makes up for a quotient that falls just short of a whole number. The limits on the
  // step give 8 to 180 segments.
  const int segments = truncateTo(360 / stepDegrees + 0.1);
  forEachEdgeRun(picture, [&](Nodes run) {
    const Linetype linetype = run[0].parameter;
    if (isCircle(run)) {
      std::vector<Vec3> points = CircleRun::of(run).points(segments);
      // Repeats the first point to close the ring.
      points.push_back(points.front());
      addPolyline(out, linetype, points, linetype);
    } else if (isArc(run)) {
      addArcAsPolyline(out, linetype, ellipticArcOf(run), stepDegrees * kOneDegree);
    } else if (!isCutShort(run)) {
      out.add(run);
    }
  });
}

}  // namespace tervane

using namespace tervane;

int gm_edgepic_get_bounding_box(const gm_model* model, double min[3], double max[3]) {
  return gm_model_get_bounding_box(model, min, max);
}

void gm_edgepic_order_by_hidden(gm_model* model) {
  if (model != nullptr) orderByHidden(*model);
}

void gm_edgepic_remove_lines(gm_model* model, uint16_t gmLinetype) {
  if (model != nullptr) removeLines(*model, gmLinetype);
}

int gm_edgepic_to_planpic(gm_model* model) {
  return rewrite(model, [](NodeWriter& out, Nodes picture) {
    return addPlanPicture(out, picture) ? kSuccess : kBadArgument;
  });
}

int gm_edgepic_to_polypic(gm_model* model, double stepDegrees) {
  return rewrite(model,
                 [&](NodeWriter& out, Nodes picture) { addPolylinePicture(out, picture, stepDegrees); });
}

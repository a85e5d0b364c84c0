// The common polygon of two polygons, by a walk along whichever border lies inside the other.

#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/polygons/areas/overlay.h"
#include "geometry/core/polygons/measures.h"
#include "geometry/core/polygons/outline.h"
#include "geometry/core/polygons/pieces/overlap.h"
#include "tervane/geometry/polygon_overlap.h"

namespace tervane {
namespace {

using Polygon = std::span<const Vec3>;

constexpr double kTurnBackSlack = 1.745329251994328e-6;
constexpr size_t kSpareSteps = 1000;
// Two polygons of four corners allow 1000 + 4 * 8 = 1032 steps.
constexpr size_t kStepsPerCorner = 4;
constexpr double kAreaSlackInTolerances = 4;

Vec3 endOfEdge(Polygon polygon, size_t edge) { return polygon[nextCorner(edge, polygon.size())]; }

/// A point, and the edge of the other polygon that leads on from it if it lies on that border.
struct Stop {
  Vec3 point;
  std::optional<size_t> otherEdge;
};

/// The first and the last edge that a point lies on. At a corner the edge that leaves it comes first.
std::optional<std::pair<size_t, size_t>> edgesUnder(Vec3 p, Polygon polygon) {
  std::optional<std::pair<size_t, size_t>> edges;
  for (size_t edge = 0; edge < polygon.size(); ++edge)
    if (isOnSegmentXy(p, polygon[edge], endOfEdge(polygon, edge)))
      edges = {edges ? edges->first : edge, edge};
  // Corner 2 of a pentagon lies on edges 1 and 2, which become (2, 1). Corner 0 lies on edges 0
  // and 4, where the leaving edge already comes first. Within an edge both numbers are the same.
  if (edges && edges->second == edges->first + 1) std::swap(edges->first, edges->second);
  return edges;
}

/// Empty for a point outside.
std::optional<Stop> stopIn(Polygon polygon, Vec3 p) {
  const Location location = locateXy(p, polygon);
  if (location == Location::kOutside) return std::nullopt;
  const auto edges = location == Location::kOnBorder ? edgesUnder(p, polygon) : std::nullopt;
  // A point strictly inside has no edge, so the walk cannot change borders there.
  return Stop{p, edges ? std::optional(edges->first) : std::nullopt};
}

enum class Which { kNearest, kFarthest };

std::optional<Stop> crossingWith(Polygon polygon, Vec3 from, Vec3 to, Which which) {
  std::optional<Stop> best;
  for (size_t edge = 0; edge < polygon.size(); ++edge) {
    const SegmentCrossing crossing = crossSegmentsXy(from, to, polygon[edge], endOfEdge(polygon, edge), true);
    if (crossing.outcome != SegmentCrossing::kOnBoth) continue;
    const Vec3 p = *crossing.point;
    if (best) {
      // Positive if this crossing is farther from the start than the best one. Of equally distant
      // crossings the first stays.
      const double gain = lengthSquaredXy(p - from) - lengthSquaredXy(best->point - from);
      if (which == Which::kNearest ? gain >= 0 : gain <= 0) continue;
    }
    // A crossing at the end of an edge is credited to the next one, which leads on from there: the
    // end of edge 3 of a quadrilateral gives edge 0.
    best = {p, coincideXy(p, endOfEdge(polygon, edge)) ? nextCorner(edge, polygon.size()) : edge};
  }
  return best;
}

// Follows the current polygon while its corners lie in the other one, and where it leaves, swaps
// the two and goes on along the other border. Both must be convex and wound alike, or the swap
// would lead off in the wrong direction.
class OverlapWalk {
 public:
  /// Both run the same way round.
  OverlapWalk(Polygon a, Polygon b) : current_(a), other_(b) {}

  /// Empty if the border of the first polygon never reaches the second.
  std::optional<Outline> run() && {
    if (!findStart()) return std::nullopt;
    common_.push_back(here_.point);
    const size_t mostSteps = kSpareSteps + kStepsPerCorner * (current_.size() + other_.size());
    size_t steps = 0;
    while (steps < mostSteps && step()) ++steps;
    // An empty outline means that the borders met without enclosing anything, while no value at
    // all means that they never met; commonPolygonXy() treats the two differently.
    return common_.size() >= kFewestCorners ? std::move(common_) : Outline();
  }

 private:
  bool findStart() {
    for (edge_ = 0; edge_ < current_.size(); ++edge_) {
      const Vec3 from = current_[edge_], to = endOfEdge(current_, edge_);
      if (const std::optional<Stop> corner = stopIn(other_, from)) {
        here_ = *corner;
        return true;
      }
      if (const std::optional<Stop> entry = crossingWith(other_, from, to, Which::kNearest)) {
        here_ = *entry;
        // An entry at the very end of the edge leaves nothing of it to walk, so the walk begins on
        // the next edge.
        if (coincideXy(entry->point, to)) advanceTo({to, entry->otherEdge});
        return true;
      }
    }
    return false;
  }

  /// False once the walk is over.
  bool step() {
    const Vec3 target = endOfEdge(current_, edge_);
    if (const std::optional<Stop> corner = stopIn(other_, target)) {
      advanceTo(*corner);
      return record(corner->point);
    }
    // The target is outside, so the farthest crossing is where this edge leaves the other polygon
    // for good. Nearer ones can be the place where the walk already stands.
    const std::optional<Stop> exit = crossingWith(other_, here_.point, target, Which::kFarthest);
    // A crossing at the current point with the same other edge would be no progress.
    if (exit && (exit->otherEdge != here_.otherEdge || !coincideXy(exit->point, here_.point))) {
      changeBorderAt(*exit);
      return record(exit->point);
    }
    // Without an exit the walk may change borders once on the spot. If that is needed again before
    // a point is recorded, or no other edge is known here, it gives up with an empty result.
    if (std::exchange(stuck_, true) || !here_.otherEdge) {
      common_.clear();
      return false;
    }
    changeBorderAt(here_);
    return true;
  }

  void advanceTo(const Stop& corner) {
    here_ = corner;
    edge_ = nextCorner(edge_, current_.size());
  }

  void changeBorderAt(Stop stop) {
    std::swap(current_, other_);
    // The stop must have an edge of the other polygon, which becomes the current edge, while the
    // one just left is kept as the other. The point is then moved onto the new edge, so that small
    // gaps between the borders do not add up.
    here_.otherEdge = std::exchange(edge_, *stop.otherEdge);
    here_.point = nearestOnSegment(flattened(current_[edge_]), flattened(endOfEdge(current_, edge_)),
                                   flattened(stop.point))
                      .point;
  }

  /// False if the point closes the polygon.
  bool record(Vec3 p) {
    stuck_ = false;
    // Looks for an earlier visit, leaving out the last point. If the point equals number 2 of six,
    // the first two were just the way in and go, and the remaining four form the polygon.
    for (size_t i = common_.size() - 1; i-- > 0;) {
      if (!coincideXy(p, common_[i])) continue;
      common_.erase(common_.begin(), common_.begin() + i);
      return false;
    }
    if (!coincideXy(p, common_.back())) common_.push_back(p);
    return true;
  }

  Polygon current_, other_;
  size_t edge_ = 0;  ///< of the current polygon
  Stop here_;
  bool stuck_ = false;
  Outline common_;
};

/// Empty for a polygon that turns back on itself or is none.
std::optional<Turning> soundTurningOf(Polygon polygon) {
  if (polygon.size() < kFewestCorners || !hasUsableCoordinates(polygon)) return std::nullopt;
  if (!totalTurnXy(polygon, kTurnBackSlack)) return std::nullopt;
  return turningOf(polygon);
}

// Where the borders run within a tolerance or two of each other the walk can take a wrong turn, which shows
// in the area.
void correctByOverlay(Outline& walked, Polygon a, Polygon b) {
  Overlay overlay(SetOperation::kIntersection);
  overlay.add(Overlay::kFirst, a);
  overlay.add(Overlay::kSecond, b);
  std::optional<PlanarAreas> pieces = overlay.resolve() ? overlay.result() : std::nullopt;
  // Without a single clear answer to compare with, the walked outline stands.
  if (!pieces || pieces->size() > 1) return;

  Outline exact = pieces->empty() ? Outline() : std::move(pieces->front().border);
  const BoxXy box = BoxXy::around(exact.empty() ? walked : exact);
  // An error of four tolerances along the longer side of the box is accepted: 0.04 for a box of 10
  // by 2 with a tolerance of 0.001.
  const double slack =
      kAreaSlackInTolerances * tolerances().point * std::max({0.0, box.maxX - box.minX, box.maxY - box.minY});
  if (std::abs(areaXy(walked) - areaXy(exact)) <= slack) return;
  orient(exact, turningOf(a));
  walked = std::move(exact);
}

}  // namespace

std::vector<Vec3> commonPolygonXy(Polygon a, Polygon b, size_t capacity) {
  const std::optional<Turning> turningOfA = soundTurningOf(a), turningOfB = soundTurningOf(b);
  if (!turningOfA || !turningOfB) return {};
  Outline second(b.begin(), b.end());
  orient(second, *turningOfA);

  const std::optional<Outline> walked = OverlapWalk(a, second).run();
  // If the border of a never reaches b, either b lies wholly inside a and is itself the common
  // part, which one corner is enough to tell, or the two are apart.
  Outline common = walked ? *walked : stopIn(a, second.front()) ? second : Outline();
  correctByOverlay(common, a, second);
  const size_t room = walked ? capacity : std::max(capacity, b.size());
  common.resize(room < kFewestCorners ? 0 : std::min(common.size(), room));
  return common;
}

}  // namespace tervane

using namespace tervane;

int gm_poly_orientation_xy(const gm_point* points, int n, double normal[3]) {
  const std::optional<Turning> turning = soundTurningOf(pointsAt(points, n));
  // An unusable polygon still sets the normal, to (0, 0, 1); only the returned status tells.
  Vec3{0, 0, turning == Turning::kClockwise ? -1.0 : 1.0}.storeTo(normal);
  return turning ? kSuccess : kBadArgument;
}

int gm_poly_point_border_edges_xy(const double p[3], const gm_point* points, int n, int* first, int* second) {
  const auto edges = p != nullptr ? edgesUnder(Vec3::from(p), pointsAt(points, n)) : std::nullopt;
  // Both become -1 if the point is on no edge or missing.
  if (first != nullptr) *first = edges ? static_cast<int>(edges->first) : -1;
  if (second != nullptr) *second = edges ? static_cast<int>(edges->second) : -1;
  return edges ? 1 : 0;
}

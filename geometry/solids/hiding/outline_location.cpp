#include "geometry/solids/hiding/outline_location.h"

#include <algorithm>
#include <optional>

#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/tolerances.h"
#include "tervane/geometry/shadows.h"

namespace tervane {
namespace {

constexpr double kOctant = 0.7853981633974475;
constexpr double kNoRun = 1e-10;
// An edge that the point sees under more than 150 degrees may pass through it.
constexpr double kNearlyStraight = 2.6179938779914917;

// Grows with the true angle, and equals it at every multiple of 45 degrees, but costs no arctangent.
double pseudoAngle(Vec3 way) {
  const double run = std::abs(way.x), rise = std::abs(way.y);
  if (run < kNoRun) return way.y >= 0 ? kPi / 2 : 3 * kPi / 2;
  const double octants = rise <= run ? rise / run : 2 - run / rise;
  if (way.y >= 0) return kOctant * (way.x >= 0 ? octants : 4 - octants);
  return kOctant * (way.x >= 0 ? 8 - octants : 4 + octants);
}

bool isWithinXy(Vec3 way, double tolerance) {
  return std::abs(way.x) < tolerance && std::abs(way.y) < tolerance;
}

// How clearly a point must lie to one side of an edge's line for the edge lines to judge it, as a distance:
// far beyond the tolerances of the winding test, and beyond what rounding and the shortcut of pseudoAngle()
// for runs below kNoRun can do to its angles, at the scale of the coordinates.
constexpr double kLeastClearance = 1e-3;
constexpr double kClearancePerTolerance = 100;
constexpr double kClearancePerReach = 1e-6;
// The most that an angle of the winding test may be off, at a distance from the point: fixed, for each unit
// of the coordinates' reach, and for the shortcut.
constexpr double kAngleRounding = 1e-13, kAngleRoundingPerReach = 1e-15;
// How many times a turn must exceed that error before it counts as clear.
constexpr double kTurnSafety = 1e3;
// The clearance that lets the edges of an outline count as long is taken only where it is no more than this
// part of the shortest edge.
constexpr double kLongEdgeClearances = 100;

// Whether the edges, each given after the one before it and the first after the last, turn the same way at
// every corner and round only once: then the run in x of the edges changes its sign twice.
class ConvexityTest {
 public:
  /// False as soon as the corner between the two edges shows that the outline is not convex.
  bool addCorner(double beforeDx, double beforeDy, double dx, double dy) {
    const double area = beforeDx * dy - beforeDy * dx;
    const int sign = area > 0 ? 1 : area < 0 ? -1 : 0;
    if (sign == 0 || (turn_ != 0 && sign != turn_)) return false;
    turn_ = sign;
    const int xSign = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    if (xSign == 0) return true;
    if (firstXSign_ == 0) firstXSign_ = xSign;
    if (lastXSign_ != 0 && xSign != lastXSign_) ++xSignChanges_;
    lastXSign_ = xSign;
    return true;
  }
  bool isConvex() const { return xSignChanges_ + (lastXSign_ != firstXSign_) == 2; }
  /// 1 where the edges turn to the left, -1 to the right.
  int turn() const { return turn_; }

 private:
  int turn_ = 0, xSignChanges_ = 0, firstXSign_ = 0, lastXSign_ = 0;
};

}  // namespace

bool isOnLineXy(Vec3 point, Vec3 a, Vec3 b) {
  const double limit = tolerances().viewPlaneSquared;
  if (isWithinXy(b - a, tolerances().point)) return lengthSquaredXy(point - a) <= limit;
  const double area = crossXy(b - a, point - a);
  return area * area <= limit * lengthSquaredXy(b - a);
}

OutlineLocation locateInOutline(Vec3 point, Nodes outline) {
  const auto count = static_cast<int32_t>(outline.size());
  if (count < 3) return {};
  double lastAngle = 0, lastTurn = 0, winding = 0;
  for (int32_t i = 0; i <= count; ++i) {
    const Vec3 corner = vectorOf(outline[i < count ? i : 0]);
    if (isWithinXy(corner - point, tolerances().viewPlane))
      return {OutlineLocation::kOnBorder, i + 1, i > 0 ? i : count};
    const double angle = pseudoAngle(corner - point);
    const double turn = angleDifference(angle, std::exchange(lastAngle, angle));
    if (i == 0) continue;
    if (std::abs(turn) > kNearlyStraight && isOnLineXy(point, vectorOf(outline[i - 1]), corner)) {
      return {OutlineLocation::kOnBorder, i};
    }
    if ((turn > 0 && lastTurn < 0) || (turn < 0 && lastTurn > 0)) return {};
    lastTurn = turn;
    winding += turn;
  }
  return {std::abs(winding) > kPi ? OutlineLocation::kInside : OutlineLocation::kOutside};
}

// A point that lies clearly outside a convex outline, beyond the line of an edge, sees all corners within
// less than half a turn, by far more than rounding can change: the winding test finds it outside, whether by
// a change in the direction of its turns or by their sum, and finds no corner or edge within its tolerances.
// A point that lies clearly inside every edge line sees every edge under a turn of one sign, each far from
// naught and from half a turn, if the edges are long enough: the turns add up to a whole one.
void OutlineLocator::prepare() {
  shape_ = kAnyShape;
  edges_.clear();
  lastApart_ = 0;
  const size_t count = outline_.size();
  if (count < 3) return;
  // One pass over the corners finds the edges, their lengths, the reach and the box, and whether the outline
  // is convex; the margin holds the length until the clearance is known.
  double largest = 0, shortest = BoxXy::kEndless;
  BoxXy box;
  ConvexityTest convexity;
  double beforeDx = outline_[0].x - outline_[count - 1].x, beforeDy = outline_[0].y - outline_[count - 1].y;
  for (size_t i = 0; i < count; ++i) {
    const gm_node& corner = outline_[i];
    const gm_node& next = outline_[i + 1 < count ? i + 1 : 0];
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return;
    largest = std::max(largest, std::max(std::abs(corner.x), std::abs(corner.y)));
    box = box.joined(BoxXy::around(vectorOf(corner), vectorOf(corner)));
    const double dx = next.x - corner.x, dy = next.y - corner.y;
    if (!convexity.addCorner(beforeDx, beforeDy, dx, dy)) return;
    edges_.push_back({corner.x, corner.y, dx, dy, std::sqrt(dx * dx + dy * dy)});
    shortest = std::min(shortest, edges_.back().margin);
    beforeDx = dx, beforeDy = dy;
  }
  if (!convexity.isConvex()) return;

  reach_ = 2 * largest + 1;
  const Tolerances& given = tolerances();
  const double tolerance = std::max(std::abs(given.viewPlane), std::abs(given.point));
  const double widthSquared = lengthSquaredXy(Vec3{box.maxX - box.minX, box.maxY - box.minY, 0});
  // A point at the clearance from an edge sees it, or the whole outline, under half a turn less at least the
  // clearance over the width, with an error that shrinks as the clearance grows: a wide outline needs more
  // than the tolerances ask for. Twice the least clearance at which the one exceeds the other by the safety
  // factor leaves room for the rounding of the test below.
  const double width = std::sqrt(widthSquared);
  const double growingError = kTurnSafety * kAngleRounding * width;
  const double fixedError = kTurnSafety * (kAngleRoundingPerReach * reach_ + kNoRun) * width;
  double clearance =
      std::max(kLeastClearance + kClearancePerTolerance * tolerance + kClearancePerReach * reach_,
               growingError + std::sqrt(growingError * growingError + 4 * fixedError));
  // From a point inside, an edge is seen under a turn of at least its length times the clearance over the
  // square of the outline's width, so a larger clearance lets shorter edges count as long. Twice the least
  // one that makes the shortest edge long enough is taken, as far as a hundredth of that edge.
  const double forLongEdges = (growingError * width + std::sqrt(growingError * width * growingError * width +
                                                                4 * shortest * fixedError * width)) /
                              shortest;
  if (forLongEdges <= shortest / kLongEdgeClearances) clearance = std::max(clearance, forLongEdges);
  if (!std::isfinite(clearance)) return;
  const double turnError = kAngleRounding + (kAngleRoundingPerReach * reach_ + kNoRun) / clearance;
  if (!(clearance * clearance > kTurnSafety * kTurnSafety * turnError * turnError * widthSquared)) return;
  const double leastLength = kTurnSafety * turnError * widthSquared / clearance;
  turn_ = convexity.turn();
  const double orientation = turn_ > 0 ? 1 : -1;
  bool hasLongEdges = true;
  for (EdgeLine& edge : edges_) {
    const double length = edge.margin;
    hasLongEdges = hasLongEdges && length >= leastLength;
    edge.dx *= orientation, edge.dy *= orientation;
    edge.margin = clearance * length;
  }
  shape_ = hasLongEdges ? kConvexWithLongEdges : kConvex;
}

OutlineLocation OutlineLocator::locate(Vec3 point) {
  if (shape_ == kUnknown) prepare();
  if (shape_ != kAnyShape && isNear(point)) {
    if (edges_[lastApart_].isClearlyRightOf(point)) return {};
    bool isInside = shape_ == kConvexWithLongEdges;
    bool isUnclearBefore = false;
    for (size_t i = 0; i < edges_.size(); ++i) {
      const EdgeLine& edge = edges_[i];
      const double left = edge.left(point);
      if (left < -edge.margin) {
        lastApart_ = i;
        return {};
      }
      const bool isClearlyLeft = left > edge.margin;
      // The lines further on cannot change what the winding test finds here.
      if (!isClearlyLeft && !isUnclearBefore && shape_ == kConvexWithLongEdges) {
        if (const std::optional<OutlineLocation> found = windingStepAt(point, i)) return *found;
      }
      isUnclearBefore = isUnclearBefore || !isClearlyLeft;
      isInside = isInside && isClearlyLeft;
    }
    if (isInside) return {OutlineLocation::kInside};
  }
  return locateInOutline(point, outline_);
}

// The winding test looks at the corners in turn, each before the edge that ends there. A point that lies
// clearly inside the lines of the edges before edge `line` (counted from 0 here, from 1 there) is far from
// their corners. Within about the outline's width of them, it sees each of those edges under a turn of the
// outline's own sense, far from naught and from half a turn, if the edges are long enough: the test passes
// them by. The edge `line` and its end, worked out as the test works them out, then decide it, unless the
// test would go on. A point much farther off, as one along the lines of two edges that meet nearly straight
// may be, can see an edge before under a turn that rounds to naught; but it sees the whole outline under a
// small angle and no edge within the tolerances, so the test finds it outside wherever it stops, and so
// does this step, unless it leaves the point to the test.
std::optional<OutlineLocation> OutlineLocator::windingStepAt(Vec3 point, size_t line) const {
  const auto count = static_cast<int32_t>(outline_.size());
  const auto from = static_cast<int32_t>(line), to = from + 1;
  const Vec3 start = vectorOf(outline_[from]), end = vectorOf(outline_[to < count ? to : 0]);
  const double tolerance = tolerances().viewPlane;
  if (from == 0 && isWithinXy(start - point, tolerance))
    return OutlineLocation{OutlineLocation::kOnBorder, 1, count};
  if (isWithinXy(end - point, tolerance)) return OutlineLocation{OutlineLocation::kOnBorder, to + 1, to};
  const double turn = angleDifference(pseudoAngle(end - point), pseudoAngle(start - point));
  if (std::abs(turn) > kNearlyStraight && isOnLineXy(point, start, end)) {
    return OutlineLocation{OutlineLocation::kOnBorder, to};
  }
  // The turn before has the outline's sense; at the first edge there is none.
  if (from > 0 && ((turn > 0 && turn_ < 0) || (turn < 0 && turn_ > 0))) return OutlineLocation{};
  return std::nullopt;
}

// Whether the segment lies clearly beyond the line of any edge, which then parts the next segment first. The
// edges after the one that parted the last segment come first: the next piece of an edge mostly lies beyond
// one of them.
bool OutlineLocator::isBeyondAnotherLine(Vec3 a, Vec3 b) {
  const size_t count = edges_.size(), last = lastApart_;
  for (size_t i = last + 1; i < count; ++i) {
    if (edges_[i].isClearlyRightOf(a, b)) {
      lastApart_ = i;
      return true;
    }
  }
  for (size_t i = 0; i < last; ++i) {
    if (edges_[i].isClearlyRightOf(a, b)) {
      lastApart_ = i;
      return true;
    }
  }
  return false;
}

}  // namespace tervane

using namespace tervane;

int gm_nodepoly_inside_xy(const double point[3], const gm_node* outline, int n, int* hitIndex,
                          int* vertexIndex) {
  OutlineLocation location;
  if (point != nullptr && outline != nullptr && n > 0)
    location = locateInOutline(Vec3::from(point), Nodes(outline, n));
  if (hitIndex != nullptr) *hitIndex = location.hitEdge;
  if (vertexIndex != nullptr) *vertexIndex = location.arrivingEdge;
  return location.place;
}

int gm_nodepoly_point_in_area_xy(const double point[3], const gm_node* outline, int n) {
  return gm_nodepoly_inside_xy(point, outline, n, nullptr, nullptr) != OutlineLocation::kOutside;
}

int gm_point_on_line_xy(const double point[3], const double a[3], const double b[3]) {
  if (!given(point, a, b)) return kBadArgument;
  return isOnLineXy(Vec3::from(point), Vec3::from(a), Vec3::from(b));
}

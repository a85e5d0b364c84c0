// The outer border of a polygon model.

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/polygons/measures.h"
#include "geometry/core/polygons/outline.h"
#include "geometry/core/polygons/pieces/face_runs.h"
#include "geometry/core/polygons/pieces/triangulation.h"
#include "tervane/geometry/module.h"

using namespace tervane;

namespace {

// Applies when the caller's radius is not positive: a point tolerance of 0.001 gives a radius of
// 0.1.
constexpr double kDefaultRadiusInTolerances = 100;
// Bounds a walk that circles without meeting its start again.
constexpr size_t kSpareSteps = 100;
constexpr double kTurnBack = kPi * 179 / 180;

/// Walks round faces from their leftmost corner, always by the rightmost turn.
class BorderWalk {
 public:
  BorderWalk(std::span<const Nodes> faces, double radius) : radius_(radius) {
    for (const Nodes face : faces) {
      const size_t first = corners_.size(), count = face.size();
      for (size_t i = 0; i < count; ++i) {
        // Each face becomes a closed ring within one shared array, hence the offset: a triangle
        // after a face of four takes corners 4 to 6, and the one before corner 4 is 6.
        corners_.push_back(
            {flattened(vectorOf(face[i])), first + previousCorner(i, count), first + nextCorner(i, count)});
      }
    }
  }

  /// Empty at a dead end.
  Outline walk() && {
    const auto isUsable = [](const Corner& corner) { return hasUsableCoordinates({&corner.point, 1}); };
    if (corners_.size() < kFewestCorners || !std::all_of(corners_.begin(), corners_.end(), isUsable))
      return {};
    boxes_ = BoxTree(corners_.size(), [&](size_t i) { return boxAt(i); });

    const size_t start = leftmostCorner();
    current_ = start;
    border_.push_back(corners_[start].point);
    for (size_t steps = 0; steps < corners_.size() + kSpareSteps; ++steps) {
      // The walk starts downward at the leftmost corner. A corner above it and a hair to its left,
      // within the tolerance, would count as a turn of almost -180 degrees and win, so the first
      // step allows no turn below -90.
      const std::optional<size_t> next = rightmostNeighbor(steps == 0 ? -kHalfPi : -kPi);
      if (!next) return {};
      const Vec3 reached = corners_[*next].point;
      if (coincideXy(reached, border_.front())) break;
      heading_ = headingXy(corners_[current_].point, reached).unit;
      border_.push_back(reached);
      current_ = *next;
    }
    border_.resize(removeDummyPointsXy(border_));
    return std::move(border_);
  }

 private:
  struct Corner {
    Vec3 point;
    size_t previous, next;
  };

  BoxXy boxAt(size_t corner) const { return BoxXy::around(corners_[corner].point, corners_[corner].point); }

  // Corners within the tolerance of the least x count as equally far left, and the lowest of them
  // wins, so that none of them lies below the start.
  size_t leftmostCorner() const {
    double leastX = BoxXy::kEndless;
    for (const Corner& corner : corners_) leastX = std::min(leastX, corner.point.x);
    const auto rank = [&](const Corner& corner) {
      return std::pair(corner.point.x > leastX + tolerances().point, corner.point.y);
    };
    return std::min_element(corners_.begin(), corners_.end(),
                            [&](const Corner& a, const Corner& b) { return rank(a) < rank(b); }) -
           corners_.begin();
  }

  /// Empty for a step that leads nowhere or back.
  std::optional<double> turnTo(Vec3 target) const {
    const Vec3 here = border_.back();
    if (coincideXy(target, here) || (border_.size() > 1 && coincideXy(target, border_[border_.size() - 2])))
      return std::nullopt;
    const double turn = std::atan2(crossXy(heading_, target - here), dotXy(heading_, target - here));
    // A step straight back can come out near -180 degrees through rounding and would then pass for
    // the rightmost turn. With heading (1, 0), a target 1 back and 0.0001 to the right is refused
    // at a tolerance of 0.001; one that is clearly off the line stays allowed.
    if (std::abs(turn) > kTurnBack && distanceToLineXy(target, here, heading_) <= tolerances().point)
      return std::nullopt;
    return turn;
  }

  std::optional<size_t> rightmostNeighbor(double leastTurn) const {
    std::optional<size_t> best;
    // More than any turn atan2 can return, so the first usable neighbor is taken. On equal turns
    // the earlier one stays, which favors the current corner's own face.
    double bestTurn = kTwoPi;
    const auto tryNeighborsOf = [&](size_t corner) {
      for (const size_t neighbor : {corners_[corner].previous, corners_[corner].next}) {
        const std::optional<double> turn = turnTo(corners_[neighbor].point);
        if (!turn || *turn < leastTurn || *turn >= bestTurn) continue;
        best = neighbor;
        bestTurn = *turn;
      }
    };
    tryNeighborsOf(current_);
    // Faces need not share corners exactly: the neighbors of a corner within the radius are tried
    // as if they were joined to the current one. The box reaches farther at its corners than the
    // radius, hence the distance test.
    boxes_.forEachMeeting(boxAt(current_).widened(radius_), [&](size_t corner) {
      if (distanceXy(corners_[corner].point, border_.back()) < radius_) tryNeighborsOf(corner);
    });
    return best;
  }

  double radius_;
  std::vector<Corner> corners_;
  BoxTree boxes_;
  Outline border_;  ///< ends at the current corner
  size_t current_ = 0;
  Vec3 heading_ = -kAxisY;
};

Outline outerBorderOf(const gm_model& model, double radius) {
  const FaceRuns runs = faceRunsOf(model);
  if (runs.lastIsOpen) return {};
  return BorderWalk(runs.faces, radius > 0 ? radius : kDefaultRadiusInTolerances * tolerances().point).walk();
}

}  // namespace

gm_point* gm_polymodel_border_xy(const gm_model* model, int* count, double radius) {
  if (count == nullptr) return nullptr;
  *count = 0;
  if (model == nullptr) return nullptr;
  const Outline border = guarded(Outline(), [&] { return outerBorderOf(*model, radius); });
  gm_point* points = gm_poly_alloc(static_cast<int>(border.size()));
  // The count stays 0 until there is memory for the points, so it never promises points that the
  // caller does not get.
  if (points == nullptr) return nullptr;
  *count = static_cast<int>(border.size());
  std::copy(border.begin(), border.end(), pointsAt(points, *count).begin());
  return points;
}

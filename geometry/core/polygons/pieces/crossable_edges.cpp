#include "geometry/core/polygons/pieces/crossable_edges.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "geometry/core/polygons/outline.h"

namespace tervane {
namespace {

// The hull and the directions are found by rounded arithmetic; half the margin and a few hull corners on
// either side of the one found make up for that, while the margin exceeds rounding by far.
constexpr double kLeastMarginPerExtent = 1e-9;
constexpr ptrdiff_t kCornersTriedAround = 3;

double cross(Vec3 origin, Vec3 a, Vec3 b) { return crossXy(a - origin, b - origin); }

/// Counter-clockwise, without straight corners; empty when the points lie on one line.
std::vector<Vec3> convexHullOf(std::span<const Vec3> points) {
  std::vector<Vec3> sorted(points.begin(), points.end());
  std::sort(sorted.begin(), sorted.end(),
            [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec3> hull;
  const auto addChain = [&](auto first, auto last) {
    const size_t chainStart = hull.size();
    for (auto p = first; p != last; ++p) {
      while (hull.size() >= chainStart + 2 && cross(hull[hull.size() - 2], hull.back(), *p) <= 0)
        hull.pop_back();
      hull.push_back(*p);
    }
    hull.pop_back();  // the first of the other chain
  };
  addChain(sorted.begin(), sorted.end());
  addChain(sorted.rbegin(), sorted.rend());
  if (hull.size() < kFewestCorners) hull.clear();
  return hull;
}

/// Angle of a direction, counted from `base` and turning counter-clockwise, in [0, 2 pi).
double turnFrom(double base, Vec3 direction) {
  const double turn = std::atan2(direction.y, direction.x) - base;
  return turn < 0 ? turn + kTwoPi : turn;
}

class Hull {
 public:
  explicit Hull(std::vector<Vec3> corners) : corners_(std::move(corners)) {
    base_ = std::atan2(edge(0).y, edge(0).x);
    for (size_t i = 0; i < corners_.size(); ++i) turns_.push_back(i == 0 ? 0.0 : turnFrom(base_, edge(i)));
  }

  /// How far the corner of the hull that lies furthest right of the edge lies to the left of it.
  double leastLeftOf(Vec3 from, Vec3 to) const {
    // A line along the edge touches the hull on its right where the hull's own edges turn past its direction.
    const double turn = turnFrom(base_, to - from);
    const ptrdiff_t found = std::lower_bound(turns_.begin(), turns_.end(), turn) - turns_.begin();
    const ptrdiff_t count = static_cast<ptrdiff_t>(corners_.size());
    const double length = std::sqrt(lengthSquaredXy(to - from));
    double least = std::numeric_limits<double>::infinity();
    for (ptrdiff_t i = found - kCornersTriedAround; i <= found + kCornersTriedAround; ++i) {
      const double left = crossXy(to - from, corners_[((i % count) + count) % count] - from) / length;
      least = std::isnan(left) ? -std::numeric_limits<double>::infinity() : std::min(least, left);
    }
    return least;
  }

 private:
  Vec3 edge(size_t i) const { return corners_[nextCorner(i, corners_.size())] - corners_[i]; }

  std::vector<Vec3> corners_;
  std::vector<double> turns_;  ///< of each hull edge from the first one; ascending
  double base_ = 0;
};

std::vector<size_t> allEdges(size_t count) {
  std::vector<size_t> edges(count);
  std::iota(edges.begin(), edges.end(), size_t{0});
  return edges;
}

}  // namespace

std::vector<size_t> crossableEdges(std::span<const Vec3> outline, double margin) {
  const bool finite = std::all_of(outline.begin(), outline.end(),
                                  [](Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
  if (!finite || outline.size() < kFewestCorners) return allEdges(outline.size());
  std::vector<Vec3> corners = convexHullOf(outline);
  const BoxXy box = BoxXy::around(outline);
  const double extent = std::max({box.maxX - box.minX, box.maxY - box.minY, std::abs(box.minX),
                                  std::abs(box.maxX), std::abs(box.minY), std::abs(box.maxY)});
  if (corners.empty() || !(margin > kLeastMarginPerExtent * extent)) return allEdges(outline.size());

  const Hull hull(std::move(corners));
  std::vector<size_t> edges;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec3 from = outline[i], to = outline[nextCorner(i, outline.size())];
    if (!(hull.leastLeftOf(from, to) > -margin / 2)) edges.push_back(i);
  }
  return edges;
}

}  // namespace tervane

#pragma once

#include <optional>
#include <vector>

#include "geometry/core/nodes/node.h"
#include "geometry/core/polygons/box_tree.h"

namespace tervane {

/// Where a point lies, in plan, against a convex outline. Edges count from 1; edge i ends at corner i.
struct OutlineLocation {
  enum Place { kOutside = 0, kOnBorder = 1, kInside = 2 };

  Place place = kOutside;
  int32_t hitEdge = 0;       ///< on the border: the edge under the point, or the one that leaves its corner
  int32_t arrivingEdge = 0;  ///< at a corner: the edge that arrives there
};

/// gm_nodepoly_inside_xy. Only the nodes' points are read.
OutlineLocation locateInOutline(Vec3 point, Nodes outline);

/// Gives what locateInOutline() gives, for many points against one outline. Where the outline is convex, a
/// point that lies clearly inside or clearly outside it, far beyond every tolerance and every rounding of the
/// winding test, is told by the lines of the outline's edges alone. Where its edges are long as well, a point
/// near its border is told by the one step of the winding test that decides it, at the first edge whose line
/// the point is near. Every other point, and every point of an outline that is not convex, goes to the
/// winding test.
class OutlineLocator {
 public:
  /// Looks at `outline` from now on; it must stay in place while it is used. Nothing is worked out before the
  /// first question.
  void reset(Nodes outline) {
    outline_ = outline;
    shape_ = kUnknown;
  }

  OutlineLocation locate(Vec3 point);

  /// Whether the segment from `a` to `b`, in plan, lies clearly outside a convex outline, beyond the line of
  /// one of its edges: then locateInOutline() finds every point of it outside, and no edge of the outline
  /// comes within the tolerances of it. False whenever in doubt.
  bool isClearlyApart(Vec3 a, Vec3 b) {
    if (shape_ == kUnknown) prepare();
    if (shape_ == kAnyShape || !isNear(a) || !isNear(b)) return false;
    // Segments near each other mostly lie beyond the same edge's line.
    return edges_[lastApart_].isClearlyRightOf(a, b) || isBeyondAnotherLine(a, b);
  }

 private:
  enum Shape { kUnknown, kAnyShape, kConvex, kConvexWithLongEdges };

  /// The line of an edge, turned so that the outline lies to its left.
  struct EdgeLine {
    double x, y, dx, dy;
    double margin;  ///< the least clear distance from the line, times the length of the edge

    double left(Vec3 p) const { return dx * (p.y - y) - dy * (p.x - x); }
    bool isClearlyRightOf(Vec3 p) const { return left(p) < -margin; }
    bool isClearlyRightOf(Vec3 a, Vec3 b) const { return isClearlyRightOf(a) && isClearlyRightOf(b); }
  };

  void prepare();
  bool isBeyondAnotherLine(Vec3 a, Vec3 b);
  std::optional<OutlineLocation> windingStepAt(Vec3 point, size_t line) const;
  bool isNear(Vec3 p) const { return std::abs(p.x) <= reach_ && std::abs(p.y) <= reach_; }

  Nodes outline_;
  Shape shape_ = kUnknown;
  double reach_ = 0;  ///< of the coordinates of points that the edge lines may judge
  std::vector<EdgeLine> edges_;
  size_t lastApart_ = 0;  ///< the edge whose line a point or segment lay clearly beyond last
  int turn_ = 0;          ///< of a convex outline: 1 where its edges turn to the left, -1 to the right
};

/// gm_point_on_line_xy.
bool isOnLineXy(Vec3 point, Vec3 a, Vec3 b);

}  // namespace tervane

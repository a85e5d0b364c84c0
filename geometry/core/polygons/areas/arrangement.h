#pragma once

#include <utility>
#include <vector>

#include "geometry/core/polygons/outline.h"

namespace tervane {

/// Outlines laid over each other in XY. Once it is resolved, edges meet only in numbered junctions that they
/// share, no junction lies within the tolerance of another or of an edge, and edges that run along each other
/// have the same two ends. From then on numbers decide what touches, never coordinates.
class Arrangement {
 public:
  struct Edge {
    uint32_t from, to;  ///< junctions
    uint32_t outline;   ///< counted in the order of add()
  };

  /// Takes the memory that the thread's last arrangement left, if any.
  Arrangement();
  /// Leaves its memory to the thread's next arrangement, unless it is large.
  ~Arrangement();
  Arrangement(Arrangement&&) noexcept = default;
  Arrangement& operator=(Arrangement&&) noexcept = default;

  struct Memory;

  /// The coordinates must be usable.
  void add(std::span<const Vec3> outline, Turning turning);

  /// False if the outlines are so tangled within the tolerance that they do not come to rest.
  bool resolve();

  /// In the order of the outlines, and along each.
  std::span<const Edge> edges() const { return edges_; }
  /// Calls `visit(i)` for the edges whose boxes, widened by the distance of the last pass, meet the ray from
  /// `start` to the endless side of x, or of y if not `alongX`, in ascending order; only once resolve() has
  /// succeeded.
  template <class Visit>
  void forEachEdgeMeetingRay(Vec3 start, bool alongX, Visit&& visit) const {
    if (raysByTree_) {
      edgeBoxes_.forEachMeetingRay(start, alongX, visit);
    } else {
      edgeStretches_.forEachMeetingRay(start, alongX, visit);
    }
  }

  /// Junctions are numbered below this; not every number is in use.
  size_t junctionLimit() const { return points_.size(); }
  Vec3 at(uint32_t junction) const { return points_[junction]; }

 private:
  class Pass;

  struct Split {
    size_t edge;
    double along;
    uint32_t junction;
  };

  struct Crossing {
    size_t first, second;  ///< edges
    Vec3 at;
    BoxTree::PairPlace place;  ///< of the two edges' boxes, which orders the crossings
  };

  using Merge = std::pair<uint32_t, uint32_t>;  ///< junctions
  using Pair = std::pair<uint32_t, uint32_t>;   ///< edges, the first the lower

  struct SplitEdge {
    uint32_t edge;                  ///< of the last pass
    uint32_t firstPiece, endPiece;  ///< its pieces now, none if it was dropped
  };

  void swapMemory(Memory& memory) noexcept;
  bool piecesCanBePaired(size_t mostLooks) const;
  template <class Visit>
  void visitPairsOfPieces(Visit& visit) const;

  std::vector<Vec3> points_;
  std::vector<Edge> edges_;
  std::vector<Edge> pieces_;           ///< where a pass writes the edges of the next
  std::vector<uint8_t> changed_;       ///< by edge: whether the last pass made or moved it
  std::vector<uint32_t> movedTo_;      ///< by edge of the last pass: its number now if it stayed as it was
  std::vector<SplitEdge> splitEdges_;  ///< of the last pass, those that it did not keep as they were
  std::vector<uint32_t> splitAt_;  ///< by edge of the last pass that it did not keep: its place in the above
  std::vector<Pair> pairs_;        ///< whose boxes met in the last pass that looked at every pair
  std::vector<Split> splits_;      ///< of the present pass, and so on
  std::vector<Crossing> crossings_;
  std::vector<Merge> merges_;
  std::vector<BoxXy> boxes_;      ///< by edge, for the present pass
  std::vector<BoxXy> lastBoxes_;  ///< by edge of the last pass, where the present one needs them
  BoxTree edgeBoxes_;             ///< of the last pass, where it has many edges
  BoxStretches edgeStretches_;    ///< of the last pass, where it has few
  bool raysByTree_ = false;
  BoxSweep sweep_;
  uint32_t outlineCount_ = 0;
};

}  // namespace tervane

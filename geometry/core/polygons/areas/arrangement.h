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
  /// The edges' boxes, widened by the distance of the last pass; only once resolve() has succeeded.
  const BoxTree& edgeBoxes() const { return edgeBoxes_; }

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

  void swapMemory(Memory& memory) noexcept;

  std::vector<Vec3> points_;
  std::vector<Edge> edges_;
  std::vector<Edge> pieces_;       ///< where a pass writes the edges of the next
  std::vector<uint8_t> changed_;   ///< by edge: whether the last pass made or moved it
  std::vector<uint32_t> movedTo_;  ///< by edge of the last pass: its number now if it stayed as it was
  std::vector<Split> splits_;      ///< of the present pass, and so on
  std::vector<Crossing> crossings_;
  std::vector<Merge> merges_;
  std::vector<BoxXy> boxes_;  ///< by edge, for the present pass
  BoxTree edgeBoxes_;
  BoxSweep sweep_;
  uint32_t outlineCount_ = 0;
};

}  // namespace tervane

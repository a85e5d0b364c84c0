/*
 * Chains directed boundary edges into closed loops, then sorts the loops into borders and holes.
 * LoopTracer links the edges that leave each junction into a list, walks from edge to edge and
 * cuts a loop off its path when the walk comes back to a junction on it. traceAreas() tells
 * borders from holes by their turning, gives the holes to their borders and only then drops
 * corners. The tracer borrows its lists from the thread and returns them when it is destroyed.
 */
#include "geometry/core/polygons/areas/boundary_tracer.h"

#include <utility>

#include "geometry/core/polygons/measures.h"

namespace tervane {
namespace {

using Edge = Arrangement::Edge;

constexpr uint32_t kNone = UINT32_MAX;

// Lists larger than this are given back to the system, not kept for the thread's next tracing.
constexpr size_t kMostBytesKept = size_t{8} << 20;

// Head of a linked list of the edges that leave here, continued in nextDeparture and ended by
// kNone. placeInPath is the junction's index in the open path, or kNone when it is not on it.
struct Junction {
  uint32_t firstDeparture = kNone;
  uint32_t departures = 0;
  uint32_t placeInPath = kNone;
};

/// The lists of the thread's last tracing, for the next: asking the system for them anew cost a small result
/// more than its tracing of the loops' junctions.
struct TracerMemory {
  std::vector<Junction> junctions;
  std::vector<uint32_t> nextDeparture;
  std::vector<uint8_t> used;
  std::vector<uint32_t> path;
  bool lent = false;
};

thread_local TracerMemory spareMemory;

class LoopTracer {
 public:
  LoopTracer(const Arrangement& arrangement, std::span<const Edge> edges, Pinches pinches)
      : arrangement_(arrangement),
        edges_(edges),
        // Two ways through a junction cannot cross however they are paired; three can.
        mostDeparturesInOrder_(pinches == Pinches::kFollowOutlines ? 2 : 1),
        borrowed_(!std::exchange(spareMemory.lent, true)) {
    if (borrowed_) swapMemory();
    try {
      setUp();
    } catch (...) {
      // The destructor does not run for a tracer that was never made.
      giveBackMemory();
      throw;
    }
  }

  ~LoopTracer() { giveBackMemory(); }

  LoopTracer(const LoopTracer&) = delete;
  LoopTracer& operator=(const LoopTracer&) = delete;

  std::optional<std::vector<Outline>> trace() && {
    // Walks start at the lowest unused edge, and each must close all that it opened, or the whole
    // trace fails.
    for (uint32_t edge = 0; edge < edges_.size(); ++edge)
      if (!used_[edge] && !walkFrom(edge)) return std::nullopt;
    return std::move(loops_);
  }

 private:
  void setUp() {
    const std::span<const Edge> edges = edges_;
    junctions_.assign(arrangement_.junctionLimit(), Junction{});
    // Every edge's next departure is written below.
    nextDeparture_.resize(edges.size());
    used_.assign(edges.size(), 0);
    path_.clear();
    Junction* const junctions = junctions_.data();
    uint32_t* const nextDeparture = nextDeparture_.data();
    // Going backwards and putting each edge at the head leaves every list in ascending order: if
    // edges 2 and 5 leave a junction, 5 goes in first, then 2, which points on to 5.
    for (auto edge = static_cast<uint32_t>(edges.size()); edge-- > 0;) {
      Junction& junction = junctions[edges[edge].from];
      nextDeparture[edge] = junction.firstDeparture;
      junction.firstDeparture = edge;
      ++junction.departures;
    }
    path_.reserve(edges.size());
  }

  /// Hands the lists back to the thread if they were its own and are not too large to keep.
  void giveBackMemory() noexcept {
    if (!borrowed_) return;
    const size_t bytes = junctions_.capacity() * sizeof(Junction) +
                         (nextDeparture_.capacity() + path_.capacity()) * sizeof(uint32_t) + used_.capacity();
    // Lists that are too large are not swapped back and die with the tracer; the thread is left
    // with the empty ones from the first swap.
    if (bytes <= kMostBytesKept) swapMemory();
    spareMemory.lent = false;
  }

  void swapMemory() noexcept {
    junctions_.swap(spareMemory.junctions);
    nextDeparture_.swap(spareMemory.nextDeparture);
    used_.swap(spareMemory.used);
    path_.swap(spareMemory.path);
  }

  bool walkFrom(uint32_t edge) {
    while (edge != kNone && !used_[edge]) {
      used_[edge] = true;
      junctions_[edges_[edge].from].placeInPath = static_cast<uint32_t>(path_.size());
      path_.push_back(edges_[edge].from);

      const Junction& reached = junctions_[edges_[edge].to];
      // Coming back to a junction cuts off the part since then: with A B C D on the path and an
      // edge from D to B, the loop is B C D, A stays, and the next step puts B back at place 1. So
      // no loop passes a junction twice.
      if (reached.placeInPath != kNone) closeLoopAt(reached.placeInPath);
      const bool inOrder = reached.departures <= mostDeparturesInOrder_;
      // The walk is back where it began; other edges from here are left to trace(), which starts
      // them in their order.
      if (inOrder && path_.empty()) break;
      edge = inOrder ? firstUnusedFrom(reached) : leftmostAfter(edges_[edge]);
    }
    return path_.empty();
  }

  void closeLoopAt(size_t place) {
    Outline& loop = loops_.emplace_back();
    loop.reserve(path_.size() - place);
    for (size_t i = place; i < path_.size(); ++i) {
      loop.push_back(arrangement_.at(path_[i]));
      junctions_[path_[i]].placeInPath = kNone;
    }
    path_.resize(place);
  }

  uint32_t firstUnusedFrom(const Junction& junction) const {
    uint32_t edge = junction.firstDeparture;
    while (edge != kNone && used_[edge]) edge = nextDeparture_[edge];
    return edge;
  }

  uint32_t leftmostAfter(Edge arrival) const {
    uint32_t leftmost = kNone;
    double sharpest = -kTwoPi;
    // Used edges are not passed over: if the sharpest turn leads to one, walkFrom() stops there.
    // Equal turns keep the lower edge.
    for (uint32_t edge = junctions_[arrival.to].firstDeparture; edge != kNone; edge = nextDeparture_[edge]) {
      const double turn = turnAtXy(arrangement_.at(arrival.from), arrangement_.at(arrival.to),
                                   arrangement_.at(edges_[edge].to));
      if (turn <= sharpest) continue;
      sharpest = turn;
      leftmost = edge;
    }
    return leftmost;
  }

  const Arrangement& arrangement_;
  std::span<const Edge> edges_;
  uint32_t mostDeparturesInOrder_;
  bool borrowed_;
  std::vector<Junction> junctions_;
  std::vector<uint32_t> nextDeparture_;
  std::vector<uint8_t> used_;
  std::vector<uint32_t> path_;
  std::vector<Outline> loops_;
};

bool windsRound(const Outline& outline, Vec3 p) {
  int winding = 0;
  for (size_t i = 0; i < outline.size(); ++i)
    winding += windingStepXy(outline[i], outline[nextCorner(i, outline.size())], p);
  return winding != 0;
}

// A hole belongs to the innermost border round it. Its corners may lie on borders; the middle of an edge
// does not.
void assignHoles(std::vector<Outline> holes, PlanarAreas& areas) {
  if (holes.empty()) return;
  const BoxTree boxes(areas.size(), [&](size_t i) { return BoxXy::around(areas[i].border); });
  for (Outline& hole : holes) {
    const Vec3 probe = midpoint(hole[0], hole[1]);
    PlanarArea* owner = nullptr;
    boxes.forEachMeeting(BoxXy::around(probe, probe), [&](size_t i) {
      const Outline& border = areas[i].border;
      if (!windsRound(border, probe)) return;
      // Borders round the same probe are nested, so one whose own edge lies inside the present
      // owner is further in. With B inside A, B replaces A, but A does not replace B, whatever the
      // order of the visits.
      if (owner == nullptr || windsRound(owner->border, midpoint(border[0], border[1]))) owner = &areas[i];
    });
    if (owner != nullptr) owner->holes.push_back(std::move(hole));
  }
}

void dropWhatIsIdle(PlanarAreas& areas) {
  for (PlanarArea& area : areas) {
    dropIdleCorners(area.border);
    for (Outline& hole : area.holes) dropIdleCorners(hole);
    std::erase_if(area.holes, [](const Outline& hole) { return hole.size() < kFewestCorners; });
  }
  std::erase_if(areas, [](const PlanarArea& area) { return area.border.size() < kFewestCorners; });
}

}  // namespace

std::optional<PlanarAreas> traceAreas(const Arrangement& arrangement, std::span<const Edge> boundary,
                                      Pinches pinches) {
  std::optional<std::vector<Outline>> loops = LoopTracer(arrangement, boundary, pinches).trace();
  if (!loops) return std::nullopt;

  PlanarAreas areas;
  std::vector<Outline> holes;
  for (Outline& loop : *loops) {
    if (turningOf(loop) == Turning::kClockwise) {
      holes.push_back(std::move(loop));
    } else {
      areas.push_back({std::move(loop), {}});
    }
  }
  assignHoles(std::move(holes), areas);
  // Holes are probed before this, because dropping a corner can put the middle of the longer edge
  // on a point where a border touches.
  dropWhatIsIdle(areas);
  return areas;
}

}  // namespace tervane

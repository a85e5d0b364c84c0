#include "geometry/core/polygons/areas/arrangement.h"

#include <tuple>
#include <utility>

#include "geometry/core/math/tolerances.h"
#include "geometry/core/polygons/areas/lowest_member_sets.h"

namespace tervane {
namespace {

// Far from the origin the point tolerance would drown in rounding; this is some 250 units of the last place.
constexpr double kRelativeTolerance = 6e-14;
constexpr double kSmallestTolerance = 1e-70;

// Junctions that are barely more than a tolerance apart can split each other's edges for ever. They are
// merged from further and further away until that ends.
constexpr double kFirstMergeFactor = 1.005;
constexpr int kPassesBeforeWidening = 3;
constexpr double kMergeWidening = 1.5;
constexpr int kMostPasses = 24;

constexpr size_t kSpareJunctions = 64;

// A pass looks at most at this many pairs of boxes that overlap in x for each box, and some more, before it
// takes the tree, which looks only at boxes that meet: long edges side by side would otherwise make a sweep
// in x look at every two of them.
constexpr size_t kSweptLooksPerBox = 32;
constexpr size_t kLeastSweptLooks = 4096;

// From this many edges on, the passes after the first find the pairs with a changed edge by the box tree,
// which the last pass needs for the probes of the edges' sides anyway, and not by sorting the changed boxes
// into the sweep's order and sweeping all of them. Two wavy rings of 1,024 corners each took 4 % fewer
// steps in all so, two of 64 corners 5 % more.
constexpr size_t kFewestEdgesForMarkedTree = 1024;

// From this many edges on, the probes of the edges' sides walk a tree of the edges' boxes, not all the
// stretches of eight.
constexpr size_t kFewestEdgesForRaysByTree = 512;

// Freeing and asking for the memory again with each arrangement would have the system clear the same pages
// over and over.
constexpr size_t kMostBytesPassedOn = size_t{8} << 20;

double toleranceFor(std::span<const Vec3> points) {
  double extent = 0;
  for (const Vec3& p : points) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
  return std::max({kSmallestTolerance, kRelativeTolerance * extent, tolerances().point});
}

// Stays exactly on whichever segment is parallel to an axis.
Vec3 crossingOf(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2) {
  const double sideOfStart = crossXy(b2 - b1, a1 - b1), sideOfEnd = crossXy(b2 - b1, a2 - b1);
  const Vec3 p = a1 + (a2 - a1) * (sideOfStart / (sideOfStart - sideOfEnd));
  return {b1.x == b2.x ? b1.x : p.x, b1.y == b2.y ? b1.y : p.y, 0};
}

}  // namespace

/// One look at every two edges that are near each other. What it changes may bring others together.
class Arrangement::Pass {
 public:
  Pass(Arrangement& arrangement, double tolerance, double mergeDistance)
      : points_(arrangement.points_),
        edges_(arrangement.edges_),
        pieces_(arrangement.pieces_),
        changed_(arrangement.changed_),
        movedTo_(arrangement.movedTo_),
        splitAt_(arrangement.splitAt_),
        splitEdges_(arrangement.splitEdges_),
        splits_(arrangement.splits_),
        crossings_(arrangement.crossings_),
        merges_(arrangement.merges_),
        comparedEdges_(edges_.data()),
        comparedPoints_(points_.data()),
        comparedBoxes_(arrangement.boxes_.data()),
        toleranceSquared_(tolerance * tolerance),
        mergeDistance_(mergeDistance),
        mergeDistanceSquared_(mergeDistance * mergeDistance) {
    splits_.clear();
    crossings_.clear();
    merges_.clear();
  }

  /// Forgets what the compare() calls so far found.
  void restart() {
    splits_.clear();
    crossings_.clear();
    merges_.clear();
  }

  void compare(size_t first, size_t second) {
    if (!needsNoTest(first, second)) compareInFull(first, second);
  }

  /// The same for each pair, with the short test in the loop.
  void compareEach(std::span<const Pair> pairs) {
    for (const auto& [first, second] : pairs)
      if (!needsNoTest(first, second)) compareInFull(first, second);
  }

  /// Whether two edges share an end and their other ends lie far outside each other's boxes, where the full
  /// test does nothing. Nearly all pairs are such neighbours along an outline, and are told without a call.
  bool needsNoTest(size_t first, size_t second) const {
    const Edge a = comparedEdges_[first], b = comparedEdges_[second];
    const Vec3* const points = comparedPoints_;
    const bool fromShared = b.from == a.from || b.from == a.to, toShared = b.to == a.from || b.to == a.to;
    return (fromShared || toShared) && (fromShared || isFarOutsideBox(points[b.from], first)) &&
           (toShared || isFarOutsideBox(points[b.to], first)) &&
           (a.from == b.from || a.from == b.to || isFarOutsideBox(points[a.from], second)) &&
           (a.to == b.from || a.to == b.to || isFarOutsideBox(points[a.to], second));
  }

  void compareInFull(size_t first, size_t second) {
    const Edge a = comparedEdges_[first], b = comparedEdges_[second];
    const Vec3* const points = comparedPoints_;
    const Vec3 &a1 = points[a.from], &a2 = points[a.to], &b1 = points[b.from], &b2 = points[b.to];
    // Mostly each end of either edge is far outside the box of the other, but where the two share it.
    bool touch = b.from == a.from || b.from == a.to ||
                 (!isFarOutsideBox(b1, first) && attach(b.from, b1, first, a, a1, a2));
    touch |=
        b.to == a.from || b.to == a.to || (!isFarOutsideBox(b2, first) && attach(b.to, b2, first, a, a1, a2));
    touch |= a.from == b.from || a.from == b.to ||
             (!isFarOutsideBox(a1, second) && attach(a.from, a1, second, b, b1, b2));
    touch |= a.to == b.from || a.to == b.to ||
             (!isFarOutsideBox(a2, second) && attach(a.to, a2, second, b, b1, b2));
    if (touch || !crossProperlyXy(a1, a2, b1, b2)) return;
    crossings_.push_back({first, second, crossingOf(a1, a2, b1, b2), BoxTree::placeOfPair(first, second)});
  }

  /// Must follow the last compare(). Crossings are numbered in the order in which the box tree would have
  /// offered their pairs, whatever order they were compared in, so that the junctions and with them the
  /// corners of the results do not depend on how the pairs were found.
  void numberCrossings() {
    std::sort(crossings_.begin(), crossings_.end(),
              [](const Crossing& a, const Crossing& b) { return a.place < b.place; });
    for (const Crossing& crossing : crossings_) {
      const auto junction = static_cast<uint32_t>(points_.size());
      points_.push_back(crossing.at);
      addSplit(crossing.first, junction);
      addSplit(crossing.second, junction);
    }
  }

  bool foundNothing() const { return splits_.empty() && merges_.empty(); }
  bool foundMerges() const { return !merges_.empty(); }

  void apply() {
    const bool merging = !merges_.empty();
    LowestMemberSets merged(merging ? points_.size() : 0);
    for (const auto& [a, b] : merges_) merged.join(a, b);
    const auto lowestWith = [&](uint32_t junction) {
      return merging ? merged.lowestWith(junction) : junction;
    };
    std::sort(splits_.begin(), splits_.end(), [](const Split& a, const Split& b) {
      return std::tie(a.edge, a.along, a.junction) < std::tie(b.edge, b.along, b.junction);
    });

    std::vector<Edge>& pieces = pieces_;
    pieces.clear();
    pieces.reserve(edges_.size() + splits_.size());
    changed_.clear();
    changed_.reserve(pieces.capacity());
    movedTo_.resize(edges_.size());
    splitAt_.resize(edges_.size());
    splitEdges_.clear();
    auto split = splits_.begin();
    for (size_t i = 0; i < edges_.size(); ++i) {
      if (!merging) {
        // Most edges stay as they are.
        const size_t end = split == splits_.end() ? edges_.size() : split->edge;
        if (i < end) {
          keepUnchanged(i, end);
          i = end - 1;
          continue;
        }
      }
      const size_t firstPiece = pieces.size();
      uint32_t from = lowestWith(edges_[i].from);
      const auto extendTo = [&](uint32_t junction) {
        const uint32_t to = lowestWith(junction);
        if (to != from) pieces.push_back({from, to, edges_[i].outline});
        from = to;
      };
      for (; split != splits_.end() && split->edge == i; ++split) extendTo(split->junction);
      extendTo(edges_[i].to);
      const bool same = pieces.size() == firstPiece + 1 && pieces.back().from == edges_[i].from &&
                        pieces.back().to == edges_[i].to;
      while (changed_.size() < pieces.size()) changed_.push_back(!same);
      movedTo_[i] = same ? static_cast<uint32_t>(firstPiece) : BoxSweep::kGone;
      if (!same) addSplitEdge(i, firstPiece);
    }
    edges_.swap(pieces);
  }

 private:
  /// Copies the edges from `first` to `end`, none of them split, to the pieces, but those without length.
  void keepUnchanged(size_t first, size_t end) {
    uint32_t* const movedTo = movedTo_.data();
    for (size_t i = first; i < end; ++i) {
      const Edge edge = edges_[i];
      const bool kept = edge.from != edge.to;
      movedTo[i] = kept ? static_cast<uint32_t>(pieces_.size()) : BoxSweep::kGone;
      if (kept) {
        pieces_.push_back(edge);
      } else {
        addSplitEdge(i, pieces_.size());
      }
    }
    changed_.resize(pieces_.size(), false);
  }

  /// Whether the junction at `p` touches the edge from `start` to `end`; if so, sees to it that it will be
  /// one of the edge's ends.
  bool attach(uint32_t junction, const Vec3& p, size_t index, Edge edge, const Vec3& start, const Vec3& end) {
    return junction == edge.from || junction == edge.to || attachApart(junction, p, index, edge, start, end);
  }

  /// The same for a junction that is neither end of the edge. Neighbours along an outline share one end,
  /// which is told without a call.
  bool attachApart(uint32_t junction, const Vec3& p, size_t index, Edge edge, const Vec3& start,
                   const Vec3& end) {
    if (!(lengthSquaredXy(p - start) > mergeDistanceSquared_)) return merge(junction, edge.from);
    if (!(lengthSquaredXy(p - end) > mergeDistanceSquared_)) return merge(junction, edge.to);

    const Vec3 way = end - start, offset = p - start;
    const double along = dotXy(way, offset), aside = crossXy(way, offset), waySquared = lengthSquaredXy(way);
    if (along <= 0 || along >= waySquared || aside * aside > toleranceSquared_ * waySquared) return false;
    splits_.push_back({index, along, junction});
    return true;
  }

  /// Whether `p` lies outside the box of edge `index`, which is widened by the merge distance, by the merge
  /// distance again: then it is clearly further than that from both ends and than the tolerance from the
  /// edge, whatever the rounding of the tests in attachApart(), which it spares. The neighbour of an edge
  /// along an outline mostly ends so.
  bool isFarOutsideBox(const Vec3& p, size_t index) const {
    const BoxXy& box = comparedBoxes_[index];
    const double margin = mergeDistance_;
    return p.x < box.minX - margin || p.x > box.maxX + margin || p.y < box.minY - margin ||
           p.y > box.maxY + margin;
  }

  bool merge(uint32_t junction, uint32_t end) {
    merges_.emplace_back(junction, end);
    return true;
  }

  /// Edge `index` became the pieces from `firstPiece` to the last one so far, or none.
  void addSplitEdge(size_t index, size_t firstPiece) {
    splitAt_[index] = static_cast<uint32_t>(splitEdges_.size());
    splitEdges_.push_back({static_cast<uint32_t>(index), static_cast<uint32_t>(firstPiece),
                           static_cast<uint32_t>(pieces_.size())});
  }

  void addSplit(size_t index, uint32_t junction) {
    const Vec3 start = points_[edges_[index].from];
    splits_.push_back({index, dotXy(points_[edges_[index].to] - start, points_[junction] - start), junction});
  }

  std::vector<Vec3>& points_;
  std::vector<Edge>& edges_;
  std::vector<Edge>& pieces_;
  std::vector<uint8_t>& changed_;
  std::vector<uint32_t>& movedTo_;
  std::vector<uint32_t>& splitAt_;
  std::vector<SplitEdge>& splitEdges_;
  std::vector<Split>& splits_;
  std::vector<Crossing>& crossings_;
  std::vector<Merge>& merges_;
  // What compare() reads, taken once: no junction or edge is added before the last compare().
  const Edge* comparedEdges_;
  const Vec3* comparedPoints_;
  const BoxXy* comparedBoxes_;  ///< by edge, those of the pass
  double toleranceSquared_, mergeDistance_, mergeDistanceSquared_;
};

/// The memory of the thread's last arrangement, empty but for the boxes, for the next. Each pass writes every
/// box it uses, so the old ones need not be cleared first and set up again as a fresh list's are.
struct Arrangement::Memory {
  std::vector<Vec3> points;
  std::vector<Edge> edges, pieces;
  std::vector<uint8_t> changed;
  std::vector<uint32_t> movedTo, splitAt;
  std::vector<SplitEdge> splitEdges;
  std::vector<Pair> pairs;
  std::vector<Split> splits;
  std::vector<Crossing> crossings;
  std::vector<Merge> merges;
  std::vector<BoxXy> boxes, lastBoxes;
  BoxTree edgeBoxes;
  BoxStretches edgeStretches;
  BoxSweep sweep;
  bool lent = false;
};

namespace {

thread_local Arrangement::Memory spareMemory;

}  // namespace

Arrangement::Arrangement() {
  if (std::exchange(spareMemory.lent, true)) return;
  swapMemory(spareMemory);
}

Arrangement::~Arrangement() {
  const size_t bytes =
      points_.capacity() * sizeof(Vec3) + (edges_.capacity() + pieces_.capacity()) * sizeof(Edge) +
      changed_.capacity() + (movedTo_.capacity() + splitAt_.capacity()) * sizeof(uint32_t) +
      splitEdges_.capacity() * sizeof(SplitEdge) + pairs_.capacity() * sizeof(Pair) +
      splits_.capacity() * sizeof(Split) + crossings_.capacity() * sizeof(Crossing) +
      merges_.capacity() * sizeof(Merge) + (boxes_.capacity() + lastBoxes_.capacity()) * sizeof(BoxXy) +
      edgeBoxes_.memoryBytes() + edgeStretches_.memoryBytes() + sweep_.memoryBytes();
  if (!spareMemory.lent || bytes > kMostBytesPassedOn) return;
  points_.clear();
  edges_.clear();
  pieces_.clear();
  changed_.clear();
  movedTo_.clear();
  splitAt_.clear();
  splitEdges_.clear();
  pairs_.clear();
  splits_.clear();
  crossings_.clear();
  merges_.clear();
  swapMemory(spareMemory);
  spareMemory.lent = false;
}

void Arrangement::swapMemory(Memory& memory) noexcept {
  points_.swap(memory.points);
  edges_.swap(memory.edges);
  pieces_.swap(memory.pieces);
  changed_.swap(memory.changed);
  movedTo_.swap(memory.movedTo);
  splitAt_.swap(memory.splitAt);
  splitEdges_.swap(memory.splitEdges);
  pairs_.swap(memory.pairs);
  splits_.swap(memory.splits);
  crossings_.swap(memory.crossings);
  merges_.swap(memory.merges);
  boxes_.swap(memory.boxes);
  lastBoxes_.swap(memory.lastBoxes);
  edgeBoxes_.swap(memory.edgeBoxes);
  edgeStretches_.swap(memory.edgeStretches);
  std::swap(sweep_, memory.sweep);
}

void Arrangement::add(std::span<const Vec3> outline, Turning turning) {
  const size_t first = points_.size(), count = outline.size();
  // With room for some crossings, which would otherwise double the block.
  if (points_.capacity() < first + count)
    points_.reserve(std::max(2 * first, first + count) + kSpareJunctions);
  points_.insert(points_.end(), outline.begin(), outline.end());
  if (turningOf(outline) != turning) std::reverse(points_.begin() + first, points_.end());

  for (size_t i = 0; i < count; ++i) {
    edges_.push_back({static_cast<uint32_t>(first + i), static_cast<uint32_t>(first + nextCorner(i, count)),
                      outlineCount_});
  }
  ++outlineCount_;
}

/// Whether the pairs of the last pass's edges can tell which pairs of the pieces to compare, in at most
/// `mostLooks` looks. Every piece of an edge that the last pass split must lie inside the edge's box of that
/// pass, as it does where the junctions that split it lie on its line; a corner that split it from beside
/// it, within the tolerance, takes a piece out as often as not, and so may a crossing computed between
/// nearly parallel edges.
bool Arrangement::piecesCanBePaired(size_t mostLooks) const {
  const BoxXy* const boxes = boxes_.data();
  const BoxXy* const lastBoxes = lastBoxes_.data();
  size_t mostPieces = 1, looksWithin = 0;
  for (const SplitEdge& split : splitEdges_) {
    const BoxXy whole = lastBoxes[split.edge];
    for (uint32_t piece = split.firstPiece; piece < split.endPiece; ++piece) {
      const BoxXy& box = boxes[piece];
      if (box.minX < whole.minX || box.minY < whole.minY || box.maxX > whole.maxX || box.maxY > whole.maxY)
        return false;
    }
    const size_t count = split.endPiece - split.firstPiece;
    mostPieces = std::max(mostPieces, count);
    looksWithin += count * count;
    if (looksWithin > mostLooks) return false;
  }
  // Divided, since the product of the counts could overflow.
  return pairs_.size() <= (mostLooks - looksWithin) / (mostPieces * mostPieces);
}

/// Calls `visit(i, j)` with i < j for every two boxes that meet of which at least one belongs to a piece of a
/// split edge, once each. Only where piecesCanBePaired(), after a pass that looked at every pair and merged
/// nothing, in a pass that does not widen: a piece's box then lies inside its edge's, so two boxes that meet
/// now belong to pieces of the same edge or of two edges whose boxes met in the last pass.
template <class Visit>
void Arrangement::visitPairsOfPieces(Visit& visit) const {
  const BoxXy* const boxes = boxes_.data();
  const uint32_t* const movedTo = movedTo_.data();
  const uint32_t* const splitAt = splitAt_.data();
  const SplitEdge* const splitEdges = splitEdges_.data();
  const uint8_t* const changed = changed_.data();
  const auto piecesOf = [&](uint32_t edge) -> std::pair<uint32_t, uint32_t> {
    if (movedTo[edge] != BoxSweep::kGone) return {movedTo[edge], movedTo[edge] + 1};
    const SplitEdge& split = splitEdges[splitAt[edge]];
    return {split.firstPiece, split.endPiece};
  };
  for (const auto& [first, second] : pairs_) {
    if (movedTo[first] != BoxSweep::kGone && movedTo[second] != BoxSweep::kGone) continue;
    const auto [firstStart, firstEnd] = piecesOf(first);
    const auto [secondStart, secondEnd] = piecesOf(second);
    for (uint32_t i = firstStart; i < firstEnd; ++i)
      for (uint32_t j = secondStart; j < secondEnd; ++j)
        if ((changed[i] || changed[j]) && boxes[i].meets(boxes[j])) visit(i, j);
  }
  for (const SplitEdge& split : splitEdges_)
    for (uint32_t i = split.firstPiece; i < split.endPiece; ++i)
      for (uint32_t j = i + 1; j < split.endPiece; ++j)
        if (boxes[i].meets(boxes[j])) visit(i, j);
}

bool Arrangement::resolve() {
  const double tolerance = toleranceFor(points_);
  double mergeDistance = kFirstMergeFactor * tolerance;
  // Chosen once, since the sweep's order stays valid only from one pass to the next.
  const bool markedByTree = edges_.size() >= kFewestEdgesForMarkedTree;
  // Whether pairs_ holds every pair whose boxes met in the last pass, which merged nothing.
  bool pairsKept = false;
  // Whether the sweep's order is that of the last pass's boxes.
  bool sweepInOrder = false;
  for (int passes = 0; passes < kMostPasses; ++passes) {
    // Two edges that are as they were, and were looked at from as far, would be found as they were: in
    // peace, or else one of them would have changed.
    const bool widening = passes >= kPassesBeforeWidening;
    if (widening) mergeDistance *= kMergeWidening;
    const bool everyPair = passes == 0 || widening;
    const bool fromPairsKept = pairsKept && !everyPair;
    if (fromPairsKept) boxes_.swap(lastBoxes_);
    boxes_.resize(edges_.size());
    const Edge* const edges = edges_.data();
    const Vec3* const points = points_.data();
    BoxXy* const boxes = boxes_.data();
    for (size_t i = 0, count = edges_.size(); i < count; ++i)
      boxes[i] = BoxXy::around(points[edges[i].from], points[edges[i].to]).widened(mergeDistance);
    // Nearly all the pairs are neighbours along an outline, which a sweep finds for less than building and
    // walking the tree. Only a widening pass changes the boxes of the edges that the last pass left as they
    // were.
    Pass pass(*this, tolerance, mergeDistance);
    const auto compare = [&](size_t first, size_t second) { pass.compare(first, second); };
    const size_t mostLooks = kSweptLooksPerBox * boxes_.size() + kLeastSweptLooks;
    // The pass after one that looked at every pair finds its pairs among those that that one found, unless
    // they were too many to keep.
    bool allKept = true;
    const auto compareAndKeep = [&](size_t first, size_t second) {
      if (pairs_.size() < mostLooks) {
        pairs_.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(second)});
      } else {
        allKept = false;
      }
      pass.compare(first, second);
    };
    pairsKept = false;
    if (fromPairsKept && piecesCanBePaired(mostLooks)) {
      visitPairsOfPieces(compare);
      sweepInOrder = false;
    } else if (!everyPair && markedByTree) {
      edgeBoxes_.rebuild(boxes_.size(), [&](size_t i) { return boxes_[i]; });
      edgeBoxes_.forEachMeetingPairWith(changed_, compare);
      pass.numberCrossings();
      if (pass.foundNothing()) {
        raysByTree_ = true;  // with the tree of these boxes
        return true;
      }
      pass.apply();
      continue;
    } else {
      bool swept = false;
      if (everyPair) {
        // The edges of an outline lie close to their neighbours in the list, so stretches of them find
        // the pairs without sorting every box; boxes that crowd in those stretches are swept as they are.
        swept = sweep_.findMeetingPairsInStretches(boxes_, pairs_, mostLooks);
        sweepInOrder = false;
        if (swept) {
          // No more than it looked at, and so all of them kept.
          pass.compareEach(pairs_);
        } else {
          pairs_.clear();
          sweep_.sort(boxes_);
          swept = sweep_.forEachMeetingPair(compareAndKeep, mostLooks);
          sweepInOrder = true;
        }
      } else {
        if (sweepInOrder) {
          sweep_.resort(boxes_, movedTo_, changed_);
        } else {
          sweep_.sort(boxes_);
        }
        swept = sweep_.forEachMeetingPairWith(changed_, compare, mostLooks);
        sweepInOrder = true;
      }
      if (!swept) {
        // The pairs are compared again, and the crossings numbered as the tree offers them anyway.
        pass.restart();
        edgeBoxes_.rebuild(boxes_.size(), [&](size_t i) { return boxes_[i]; });
        if (everyPair) {
          pairs_.clear();
          allKept = true;
          edgeBoxes_.forEachMeetingPair(compareAndKeep);
        } else {
          edgeBoxes_.forEachMeetingPairWith(changed_, compare);
        }
      }
      pairsKept = everyPair && allKept;
    }
    pass.numberCrossings();
    if (pass.foundNothing()) {
      // A few hundred edges are probed for less in stretches than through a tree, which costs more to build.
      raysByTree_ = boxes_.size() >= kFewestEdgesForRaysByTree;
      if (raysByTree_) {
        edgeBoxes_.rebuild(boxes_.size(), [&](size_t i) { return boxes_[i]; });
      } else {
        edgeStretches_.rebuild(boxes_);
      }
      return true;
    }
    pairsKept = pairsKept && !pass.foundMerges();
    pass.apply();
  }
  return false;
}

}  // namespace tervane

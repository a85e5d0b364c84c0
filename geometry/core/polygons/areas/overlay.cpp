#include "geometry/core/polygons/areas/overlay.h"

#include "geometry/core/polygons/measures.h"

namespace tervane {
namespace {

using Edge = Arrangement::Edge;

constexpr uint8_t kBothOperands = Overlay::kFirst | Overlay::kSecond;

constexpr Vec3 quarterTurned(Vec3 p) { return {p.y, -p.x, 0}; }

// Lists larger than this are given back to the system, not kept for the thread's next overlay.
constexpr size_t kMostBytesKept = size_t{8} << 20;

/// What resolving the thread's last overlay counted in, for the next: asking the system for the lists anew
/// cost a small overlay more than the counting.
thread_local std::vector<uint32_t> spareDepartures;
/// The same for the boundary of the thread's last result.
thread_local std::vector<Arrangement::Edge> spareBoundary;

/// The number of edges that leave each junction, in `departures`.
void countDepartures(const Arrangement& arrangement, std::vector<uint32_t>& departures) {
  departures.assign(arrangement.junctionLimit(), 0);
  uint32_t* const counts = departures.data();
  for (const Edge& edge : arrangement.edges()) ++counts[edge.from];
}

template <class T>
void keepIfSmall(std::vector<T>& list, std::vector<T>& spare) {
  if (list.capacity() * sizeof(T) <= kMostBytesKept) list.swap(spare);
}

}  // namespace

/// Finds what covers the two sides of an edge, from the outlines' winding numbers along a ray.
class Overlay::Probe {
 public:
  explicit Probe(const Overlay& overlay) : arrangement_(overlay.arrangement_), roles_(overlay.roles_) {
    windings_.swap(spareWindings_);
  }
  ~Probe() { keepIfSmall(windings_, spareWindings_); }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  Sides sidesOf(size_t index) {
    const Edge edge = arrangement_.edges()[index];
    const Vec3 start = arrangement_.at(edge.from), end = arrangement_.at(edge.to);
    const Vec3 middle = midpoint(start, end);

    // The ray leaves along the axis that is more nearly perpendicular to the edge.
    const bool alongX = std::abs(end.y - start.y) >= std::abs(end.x - start.x);
    const auto rayToX = [alongX](Vec3 p) { return alongX ? p : quarterTurned(p); };
    const bool rayGoesRight = rayToX(end).y > rayToX(start).y;

    Sides sides;
    windings_.clear();
    arrangement_.forEachEdgeMeetingRay(middle, alongX, [&](size_t otherIndex) {
      const Edge other = arrangement_.edges()[otherIndex];
      if (windings_.empty() || windings_.back().outline != other.outline)
        windings_.push_back({other.outline});
      Winding& winding = windings_.back();

      if (std::minmax(other.from, other.to) != std::minmax(edge.from, edge.to)) {
        const int step = windingStepXy(rayToX(arrangement_.at(other.from)), rayToX(arrangement_.at(other.to)),
                                       rayToX(middle));
        winding.left += step;
        winding.right += step;
        return;
      }
      const int direction = other.from == edge.from ? 1 : -1;
      (rayGoesRight ? winding.left : winding.right) += rayGoesRight ? direction : -direction;
      sides.shared |= otherIndex != index;
      sides.repeated |= otherIndex < index;
    });
    sides.left = coverBy(&Winding::left);
    sides.right = coverBy(&Winding::right);
    return sides;
  }

 private:
  struct Winding {
    uint32_t outline;
    int left = 0, right = 0;
  };

  // The windings are in the order of the outlines, where each border is followed by its holes.
  Cover coverBy(int Winding::*side) const {
    Cover cover = 0;
    for (auto winding = windings_.begin(); winding != windings_.end();) {
      const Role role = roles_[winding->outline];
      bool inBorder = false, inHole = false;
      for (; winding != windings_.end() && roles_[winding->outline].border == role.border; ++winding)
        (winding->outline == role.border ? inBorder : inHole) |= (*winding).*side != 0;
      if (inBorder && !inHole) cover |= role.operand;
    }
    return cover;
  }

  const Arrangement& arrangement_;
  std::span<const Role> roles_;
  std::vector<Winding> windings_;
  /// Those of the thread's last probe, for the next.
  static thread_local inline std::vector<Winding> spareWindings_;
};

thread_local std::vector<Overlay::Sides> Overlay::spareSides_;

Overlay::~Overlay() {
  // One that was moved from holds none.
  if (sides_.capacity() > 0) keepIfSmall(sides_, spareSides_);
}

void Overlay::add(Operand operand, std::span<const Vec3> border, std::span<const Outline> holes) {
  // Each outline runs the way that its edges will in the result.
  const bool subtracted = operation_ == SetOperation::kDifference && operand == kSecond;
  roles_.insert(roles_.end(), 1 + holes.size(), {operand, static_cast<uint32_t>(roles_.size())});
  arrangement_.add(border, subtracted ? Turning::kClockwise : Turning::kCounterClockwise);
  for (const Outline& hole : holes)
    arrangement_.add(hole, subtracted ? Turning::kCounterClockwise : Turning::kClockwise);
}

bool Overlay::resolve() {
  if (!arrangement_.resolve()) return false;
  const std::span<const Edge> edges = arrangement_.edges();
  std::vector<uint32_t> departures;
  departures.swap(spareDepartures);
  countDepartures(arrangement_, departures);
  Probe probe(*this);
  // Every edge's sides are written below, so those that the spare list holds need not be cleared first.
  if (sides_.capacity() == 0) sides_.swap(spareSides_);
  sides_.resize(edges.size());
  // Taken once, so that the stores do not have the lists read again.
  Sides* const sides = sides_.data();
  const uint32_t* const departuresFrom = departures.data();
  const Edge* const edgeList = edges.data();
  const size_t count = edges.size();
  for (size_t first = 0, end = 0; first < count; first = end) {
    const uint32_t outline = edgeList[first].outline;
    // Nothing changes beside an outline until it meets another edge. So an outline is probed first where
    // it meets one, and its sides are carried round from there, past its first edge, which then needs no
    // probe of its own; one that meets nothing is probed at its first edge.
    size_t start = first;
    while (start < count && edgeList[start].outline == outline && departuresFrom[edgeList[start].from] == 1)
      ++start;
    if (start == count || edgeList[start].outline != outline) start = first;
    // The sides of the edge before, kept out of the list, whose stores would have it read again.
    Sides before = probe.sidesOf(start);
    sides[start] = before;
    for (end = start + 1; end < count && edgeList[end].outline == outline; ++end) {
      if (before.shared || departuresFrom[edgeList[end].from] != 1) before = probe.sidesOf(end);
      sides[end] = before;
    }
    if (start == first) continue;
    size_t i = first;
    if (edgeList[end - 1].to != edgeList[first].from) sides[i++] = before = probe.sidesOf(first);
    for (; i < start; ++i) {
      if (before.shared) before = probe.sidesOf(i);
      sides[i] = before;
    }
  }
  keepIfSmall(departures, spareDepartures);
  return true;
}

Contact Overlay::contact() const {
  Contact contact = Contact::kApart;
  std::vector<Cover> atJunctions(arrangement_.junctionLimit());
  for (size_t i = 0; i < sides_.size(); ++i) {
    const Sides sides = sides_[i];
    if (sides.left == kBothOperands || sides.right == kBothOperands) return Contact::kOverlapping;
    const Cover beside = sides.left | sides.right;
    if (beside == kBothOperands) contact = Contact::kAlongEdges;
    if ((atJunctions[arrangement_.edges()[i].from] |= beside) == kBothOperands)
      contact = std::max(contact, Contact::kInPoints);
  }
  return contact;
}

bool Overlay::keeps(Cover cover) const {
  if (operation_ == SetOperation::kUnion) return cover != 0;
  return cover == (operation_ == SetOperation::kIntersection ? kBothOperands : Cover{kFirst});
}

std::optional<PlanarAreas> Overlay::result(Pinches pinches) const {
  const bool kept[] = {keeps(0), keeps(kFirst), keeps(kSecond), keeps(kBothOperands)};
  const std::span<const Edge> edges = arrangement_.edges();
  std::vector<Edge> boundary;
  boundary.swap(spareBoundary);
  // Written in place up to its end, which the stores would otherwise have read again and checked for room.
  const Sides* const allSides = sides_.data();
  const size_t count = sides_.size();
  boundary.resize(count);
  Edge* const boundaryEdges = boundary.data();
  size_t boundaryCount = 0;
  // The edges that no other one runs along come first.
  bool anyShared = false;
  for (const bool shared : {false, true}) {
    for (size_t i = 0; i < count && (anyShared || !shared); ++i) {
      const Sides sides = allSides[i];
      anyShared |= sides.shared;
      if (sides.shared != shared || sides.repeated || kept[sides.left] == kept[sides.right]) continue;
      Edge edge = edges[i];
      if (kept[sides.right]) std::swap(edge.from, edge.to);
      boundaryEdges[boundaryCount++] = edge;
    }
  }
  boundary.resize(boundaryCount);
  std::optional<PlanarAreas> areas = traceAreas(arrangement_, boundary, pinches);
  keepIfSmall(boundary, spareBoundary);
  return areas;
}

}  // namespace tervane

#include "geometry/solids/hiding/hide_run.h"

#include <utility>

#include "geometry/core/math/tolerances.h"
#include "geometry/core/module.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/solids/hiding/hidden_pieces.h"
#include "geometry/solids/hiding/shadow_writer.h"
#include "geometry/solids/representations/edge_runs.h"

namespace tervane {
namespace {

constexpr int kLeastCircleSegments = 3;
constexpr int kSpareArcPoints = 4;
// Faces that follow one another share a walk of the box tree while the box round them grows by no more
// than this in width and height together.
constexpr double kWalkGrowth = 1.25;
constexpr size_t kMostFacesWalkedTogether = 8;
// In a smaller picture, such as one object's in a view, each face walks the tree for itself.
constexpr size_t kLeastEdgesForSharedWalks = 64;
// The pieces of a circle or arc without a line type come back with this one.
constexpr Linetype kPlainLinetype = 1;

// Whether a drawn segment runs along a piece, in plan, and nearer the viewer.
class DrawnLineTest {
 public:
  DrawnLineTest(Vec3 from, Vec3 to, const HideRules& rules)
      : from_(from), to_(to), middle_(midpoint(from, to)), rules_(rules) {}

  BoxXy box() const {
    return {middle_.x - nearness(), middle_.y - nearness(), middle_.x + nearness(), middle_.y + nearness()};
  }

  bool operator()(Vec3 a, Vec3 b, Linetype linetype) const {
    if (rules_.isHidden(linetype)) return false;
    const Vec3 way = b - a;
    const double reachSquared = lengthSquaredXy(way), near = nearness();
    if (!(reachSquared > near * near)) return false;
    const double reach = std::sqrt(reachSquared);
    const auto offLine = [&](Vec3 p) { return std::abs(crossXy(way, p - a)) / reach; };
    const double along = dotXy(middle_ - a, way) / reachSquared;
    return offLine(from_) <= near && offLine(to_) <= near && along >= 0 && along <= 1 &&
           a.z + way.z * along > middle_.z + tolerances().planeSide;
  }

 private:
  static double nearness() { return 2 * tolerances().viewPlane; }

  Vec3 from_, to_, middle_;
  const HideRules& rules_;
};

// Each chord runs from one point to the next. They are written into `room`, which keeps its size from one
// circle or arc to the next, so that neither an allocation nor the emptying of a fresh list is paid for each.
// The circles of a picture mostly share a few normals, whose axes are kept in `axes`.
std::span<const Vec3> chordPointsOf(Nodes run, int segments, std::vector<Vec3>& room,
                                    KeptAnswers<VectorBits, CircleAxes>& axes) {
  if (isCircle(run)) {
    const CircleRun circle = CircleRun::of(run);
    const auto corners = static_cast<size_t>(segments);
    if (room.size() < corners + 1) room.resize(corners + 1);
    const CircleAxes& about =
        axes.of(VectorBits::of(circle.normal), [&] { return circleAxesOf(circle.normal, std::nullopt); });
    fillCircle(circle.center, circle.radius, about, std::span(room).first(corners));
    room[corners] = room[0];
    return std::span(room).first(corners + 1);
  }
  const auto limit = static_cast<size_t>(std::max(segments, kDefaultEllipsePointLimit) + kSpareArcPoints);
  if (room.size() < limit) room.resize(limit);
  const int count = fillEllipse(ellipticArcOf(run), kTwoPi / segments, std::span(room).first(limit));
  return std::span(room).first(static_cast<size_t>(count));
}

ShadowFace::CircleVerdict verdictOn(Nodes run, const ShadowFace& face) {
  if (isCircle(run)) return face.judgeCircle(vectorOf(run[0]), vectorOf(run[1]), run[2].x);
  const EllipticArc arc = ellipticArcOf(run);
  if (!isCircularRatio(arc.ratio)) return ShadowFace::kJudgeByPieces;
  return face.judgeCircle(arc.center, arc.normal, length(arc.baseAxis));
}

}  // namespace

void KnotStore::nextBlock(size_t room) {
  if (!blocks_.empty()) ++current_;
  if (current_ < blocks_.size() && blocks_[current_].size >= room) return;
  // A small picture takes a small block.
  const size_t size =
      current_ == 0 ? kFirstBlockKnots : std::min(2 * blocks_[current_ - 1].size, kBlockKnots);
  const size_t chosen = std::max(room, size);
  // Knots are plain data: the room is taken as it comes, and written before it is read.
  std::unique_ptr<EdgeKnot, FreeKnots> fresh(
      static_cast<EdgeKnot*>(::operator new(chosen * sizeof(EdgeKnot))));
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(current_), Block{std::move(fresh), chosen});
}

gm_edgepic_hide_options defaultHideOptions() {
  const HideDefaults& defaults = hideDefaults();
  return {defaults.hiddenLinetype, defaults.circleSegments, defaults.junctionGap, defaults.minPieceLength};
}

// The memory of a run, which a thread keeps for its next one: a large picture hidden again and again then
// neither asks the heap for its room anew nor touches fresh pages for it.
struct HideRun::Memory {
  std::vector<gm_node> nodes;
  std::vector<Edge> edges;
  std::vector<uint32_t> byNodes;
  BoxTree index;
  KnotStore knots;
  std::vector<EdgeKnot> scratch;
  std::vector<Vec3> chords;
  bool isLent = false;

  ~Memory();
};

namespace {

// A run that held more gives it back to the heap.
constexpr size_t kMostBytesKept = size_t{8} << 20;

// Objects of a thread that were made before its first run are destroyed after the memory that it keeps; a run
// that one of them makes or ends then neither takes that memory nor gives its own to it.
thread_local bool isSpareMemoryGone = false;

}  // namespace

thread_local HideRun::Memory HideRun::spareMemory;

HideRun::Memory::~Memory() { isSpareMemoryGone = true; }

HideRun::HideRun(Nodes picture, const Eye& eye, const HideRules& rules) : rules_(rules) {
  if (!isSpareMemoryGone && !std::exchange(spareMemory.isLent, true)) {
    swapMemory(spareMemory);
    isLent_ = true;
  }
  try {
    prepare(picture, eye);
  } catch (...) {
    giveBackMemory();
    throw;
  }
}

void HideRun::prepare(Nodes picture, const Eye& eye) {
  nodes_.assign(picture.begin(), picture.end());
  if (rules_.options.circleSegments < kLeastCircleSegments) {
    rules_.options.circleSegments = hideDefaults().circleSegments;
  }
  if (!looksStraightDown(eye.direction)) {
    view_ = eye.frame;
    transformNodes(nodes_, {eye.frame, false});
  }
  forEachEdgeRun(nodes_, [&](Nodes run) { addEdges(run); });
  indexEdges();
  if (!edges_.empty()) status_ = GM_HIDE_NOTHING_HIDDEN;
}

HideRun::~HideRun() { giveBackMemory(); }

void HideRun::giveBackMemory() {
  if (!std::exchange(isLent_, false) || isSpareMemoryGone) return;
  spareMemory.isLent = false;
  if (memoryBytes() > kMostBytesKept) return;
  nodes_.clear();
  edges_.clear();
  byNodes_.clear();
  knots_.clear();
  scratch_.clear();
  swapMemory(spareMemory);
}

void HideRun::swapMemory(Memory& memory) noexcept {
  nodes_.swap(memory.nodes);
  edges_.swap(memory.edges);
  byNodes_.swap(memory.byNodes);
  index_.swap(memory.index);
  std::swap(knots_, memory.knots);
  scratch_.swap(memory.scratch);
  chords_.swap(memory.chords);
}

size_t HideRun::memoryBytes() const {
  return nodes_.capacity() * sizeof(gm_node) + edges_.capacity() * sizeof(Edge) +
         byNodes_.capacity() * sizeof(uint32_t) + index_.memoryBytes() + knots_.memoryBytes() +
         scratch_.capacity() * sizeof(EdgeKnot) + chords_.capacity() * sizeof(Vec3);
}

void HideRun::addEdges(Nodes run) {
  const size_t first = run.data() - nodes_.data();
  if (isPolyline(run)) {
    for (size_t i = 0; i + 1 < run.size(); ++i) {
      Edge& edge = addEdge(first + i, 2, false);
      edge.knots[0] = {vectorOf(run[i]), run[i].parameter};
      edge.knots[1] = {vectorOf(run[i + 1]), 0};
      bound(edge);
    }
  } else if ((isCircle(run) || isArc(run)) && rules_.compares(run[0].parameter)) {
    const std::span<const Vec3> points =
        chordPointsOf(run, rules_.options.circleSegments, chords_, circleAxes_);
    if (points.size() < 2) return;
    const Linetype linetype = run[0].parameter != 0 ? run[0].parameter : kPlainLinetype;
    Edge& edge = addEdge(first, points.size(), true);
    // Bounded as the knots are written, in the steps of bound().
    EdgeBounds bounds;
    EdgeKnot* const knots = edge.knots.data();
    for (size_t i = 0; i < points.size(); ++i) {
      knots[i] = {points[i], linetype};
      bounds.add(points[i]);
    }
    bounds.setOn(edge);
  }
}

// With room for `knotCount` knots, to be written before it is bounded.
HideRun::Edge& HideRun::addEdge(size_t firstNode, size_t knotCount, bool isRound) {
  Edge& edge = edges_.emplace_back();
  edge.firstNode = firstNode;
  edge.knots = knots_.take(knotCount, knotCount);
  edge.knotRoom = knotCount;
  edge.isRound = isRound;
  return edge;
}

void HideRun::indexEdges() {
  std::vector<BoxXy> boxes;
  boxes.reserve(edges_.size());
  for (Edge& edge : edges_) {
    farthestDepth_ = std::min(farthestDepth_, edge.lowZ);
    box_ = box_.joined(edge.box);
    // A face may judge a circle or arc by its centre alone.
    const Vec3 head = vectorOf(nodes_[edge.firstNode]);
    boxes.push_back(edge.box.joined(BoxXy::around(head, head)));
    recount(edge);
  }
  // Each edge moves to its place in the tree, so that a face's walk finds the edges that it meets together.
  const std::vector<size_t> order = BoxIndex::arrangement(boxes);
  byNodes_.assign(edges_.size(), UINT32_MAX);
  for (size_t place = 0; place < order.size(); ++place) byNodes_[order[place]] = static_cast<uint32_t>(place);
  for (size_t i = 0, place = order.size(); i < edges_.size(); ++i)
    if (byNodes_[i] == UINT32_MAX) byNodes_[i] = static_cast<uint32_t>(place++);
  // In place, cycle by cycle, for the peak of a large picture.
  std::vector<uint32_t> placeOf = byNodes_;
  for (size_t i = 0; i < edges_.size(); ++i) {
    while (placeOf[i] != i) {
      const uint32_t to = placeOf[i];
      std::swap(edges_[i], edges_[to]);
      std::swap(placeOf[i], placeOf[to]);
    }
  }
  index_.rebuild(order.size(), [&](size_t place) { return boxes[order[place]]; });
}

void HideRun::bound(Edge& edge) {
  EdgeBounds bounds;
  for (const EdgeKnot& knot : edge.knots) bounds.add(knot.point);
  bounds.setOn(edge);
}

// Empty for a segment.
Nodes HideRun::roundRunOf(const Edge& edge) const {
  return Nodes(nodes_).subspan(edge.firstNode, roundRunLength(nodes_[edge.firstNode].kind));
}

bool HideRun::hasComparedPiece(const Edge& edge) const {
  return std::any_of(edge.knots.begin(), edge.knots.end() - 1,
                     [&](const EdgeKnot& knot) { return rules_.compares(knot.linetype); });
}

void HideRun::recount(Edge& edge) {
  const bool isWholeRound = edge.isRound && !edge.isInPieces;
  hideableCount_ -= edge.canBeHidden;
  drawnCount_ -= edge.isDrawn;
  if (isWholeRound) {
    edge.canBeHidden = edge.isDrawn = rules_.compares(nodes_[edge.firstNode].parameter);
  } else {
    edge.canBeHidden = hasComparedPiece(edge);
    edge.isDrawn = std::any_of(edge.knots.begin(), edge.knots.end() - 1, [&](const EdgeKnot& knot) {
      return knot.behindBorder == 0 && rules_.compares(knot.linetype);
    });
  }
  hideableCount_ += edge.canBeHidden;
  drawnCount_ += edge.isDrawn;
}

gm_hide_status HideRun::resultStatus() const {
  return status_ == GM_HIDE_PARTLY_HIDDEN && drawnCount_ == 0 ? GM_HIDE_ALL_HIDDEN : status_;
}

bool HideRun::isDrawnOver(Vec3 from, Vec3 to) const {
  const DrawnLineTest liesOver(from, to, rules_);
  bool isDrawn = false;
  index_.forEachMeeting(liesOver.box(), [&](size_t i) {
    const std::span<const EdgeKnot> knots = edges_[i].knots;
    for (size_t k = 0; !isDrawn && k + 1 < knots.size(); ++k) {
      isDrawn = knots[k].behindBorder == 0 && liesOver(knots[k].point, knots[k + 1].point, knots[k].linetype);
    }
  });
  for (size_t k = 0; !isDrawn && k + 1 < coverEdges_.size(); ++k) {
    const gm_node& node = coverEdges_[k];
    const bool startsSegment = node.kind == GMNODE_PLINE_STARTPOINT || node.kind == GMNODE_PLINE_MIDPOINT ||
                               node.kind == GMNODE_HIDE_POINT;
    isDrawn = startsSegment && liesOver(vectorOf(node), vectorOf(coverEdges_[k + 1]), node.parameter);
  }
  return isDrawn;
}

void HideRun::setHiddenLinetype(Linetype linetype) {
  if (linetype == rules_.options.hiddenLinetype) return;
  rules_.options.hiddenLinetype = linetype;
  for (Edge& edge : edges_) recount(edge);
}

bool HideRun::cutPieces(Edge& edge, const ShadowFace& face) {
  if (edge.isBounded && face.isWhollyInFront(edge.box, edge.lowZ, edge.highZ)) return false;
  const std::span<const EdgeKnot> knots = edge.knots;
  const auto isDrawnHere = [this](Vec3 from, Vec3 to) { return isDrawnOver(from, to); };
  const DrawnOverTest isDrawn = isDrawnHere;
  const BoxXy faceBox = face.box();
  size_t copied = 0;
  scratch_.clear();
  // What cut() would pass over at once is passed over here, and each knot's side of the plane is found once.
  // Where no coordinate of the knots or of the face's box is no number, a piece misses the box just when its
  // two ends lie beyond the same side of it; the end of one piece, in locals, starts the next.
  const bool isByCorners = edge.isBounded && faceBox.minX <= faceBox.maxX && faceBox.minY <= faceBox.maxY;
  const double minX = faceBox.minX, minY = faceBox.minY, maxX = faceBox.maxX, maxY = faceBox.maxY;
  double startX = knots.empty() ? 0 : knots[0].point.x, startY = knots.empty() ? 0 : knots[0].point.y;
  size_t sideFoundOf = knots.size();
  int nextSide = 0;
  for (size_t i = 0; i + 1 < knots.size(); ++i) {
    const double endX = knots[i + 1].point.x, endY = knots[i + 1].point.y;
    const double fromX = std::exchange(startX, endX), fromY = std::exchange(startY, endY);
    if (isByCorners) {
      if ((fromX < minX && endX < minX) || (fromX > maxX && endX > maxX) || (fromY < minY && endY < minY) ||
          (fromY > maxY && endY > maxY))
        continue;
    } else if (!faceBox.meets(BoxXy::around(knots[i].point, knots[i + 1].point))) {
      continue;
    }
    if (!rules_.compares(knots[i].linetype)) continue;
    const Vec3 from = knots[i].point, to = knots[i + 1].point;
    const int side = sideFoundOf == i ? nextSide : face.sideOf(from);
    nextSide = face.sideOf(to);
    sideFoundOf = i + 1;
    if (face.isInFront(side) && face.isInFront(nextSide)) continue;
    const size_t cutFrom = scratch_.size();
    if (!face.cutAcross(knots[i], to, side, nextSide, rules_, isDrawn, scratch_)) continue;
    scratch_.insert(scratch_.begin() + cutFrom, knots.begin() + copied, knots.begin() + i);
    copied = i + 1;
  }
  if (copied == 0) return false;
  scratch_.insert(scratch_.end(), knots.begin() + copied, knots.end());
  if (scratch_.size() <= edge.knotRoom) {
    edge.knots = std::span(edge.knots.data(), scratch_.size());
    std::copy(scratch_.begin(), scratch_.end(), edge.knots.begin());
  } else {
    // Room for a few more cuts.
    const size_t room = scratch_.size() + scratch_.size() / 2;
    edge.knots = knots_.take(scratch_.size(), room);
    std::copy(scratch_.begin(), scratch_.end(), edge.knots.begin());
    edge.knotRoom = room;
  }
  bound(edge);
  return true;
}

bool HideRun::hideRound(Edge& edge, const ShadowFace& face) {
  // The nodes of the run lie apart from the knots; a face that cannot judge it whole spares the look at them.
  const ShadowFace::CircleVerdict verdict =
      face.judgesCircles() ? verdictOn(roundRunOf(edge), face) : ShadowFace::kJudgeByPieces;
  gm_node& head = nodes_[edge.firstNode];
  if (verdict == ShadowFace::kCircleVisible) return false;
  if (verdict == ShadowFace::kJudgeByPieces) {
    if (!cutPieces(edge, face)) return false;
    edge.isInPieces = hasComparedPiece(edge);
    if (!edge.isInPieces) head.parameter = rules_.hiddenFormOf(head.parameter);
    return true;
  }
  head.parameter =
      verdict == ShadowFace::kCircleRemoved ? Linetype{GM_LINETYPE_UNDRAWN} : rules_.options.hiddenLinetype;
  edge.isInPieces = false;
  for (EdgeKnot& knot : edge.knots) knot.linetype = head.parameter;
  return true;
}

void HideRun::hideBehind(const ShadowFace& given, Nodes coverEdges) { hideBehind(given, coverEdges, {}); }

void HideRun::hideBehind(Nodes shadow, Nodes coverEdges) {
  if (edges_.size() < kLeastEdgesForSharedWalks) {
    forEachShadowFace(shadow, [&](const ShadowFace& face, uint16_t) {
      hideBehind(face, coverEdges, {});
      return isOpen();
    });
    return;
  }
  faces_.clear();
  forEachShadowFace(shadow, [&](const ShadowFace& face, uint16_t) {
    faces_.push_back(face);
    return true;
  });
  const std::span<const ShadowFace> faces = faces_;
  for (size_t i = 0; i < faces.size() && isOpen(); ++i)
    hideBehind(faces[i], coverEdges, faces.subspan(i + 1));
}

// The edges that a face meets are those of a walk of the box tree for a box round the face that meet the
// face's box too, in the tree's order. The faces of a shadow mostly come in small groups that lie close
// together, such as the walls and ends of a duct: one walk for a box round a group serves all of it.
void HideRun::hideBehind(const ShadowFace& given, Nodes coverEdges, std::span<const ShadowFace> following) {
  if (!isOpen() || !given.box().meets(box_) || !(given.nearestDepth() >= farthestDepth_)) return;
  const ShadowFace face = given.locatedBy(locator_);
  coverEdges_ = coverEdges;
  const auto hideEdge = [&](size_t i) {
    Edge& edge = edges_[i];
    if (!edge.canBeHidden || !(edge.isRound ? hideRound(edge, face) : cutPieces(edge, face))) return;
    status_ = GM_HIDE_PARTLY_HIDDEN;
    recount(edge);
  };
  const BoxXy box = face.box();
  if (edges_.size() < kLeastEdgesForSharedWalks) {
    index_.forEachMeeting(box, hideEdge);
  } else {
    const auto isWithin = [](const BoxXy& inner, const BoxXy& outer) {
      return outer.minX <= inner.minX && outer.minY <= inner.minY && inner.maxX <= outer.maxX &&
             inner.maxY <= outer.maxY;
    };
    // Only the faces that a walk was made for take its edges: were a large face's walk to serve the small
    // ones after it that lie within its box, each of them would look at all the edges it found.
    if (walkServes_ == 0 || !isWithin(box, walked_)) {
      const auto spread = [](const BoxXy& of) { return (of.maxX - of.minX) + (of.maxY - of.minY); };
      BoxXy group = box;
      size_t served = 1;
      for (size_t i = 0; i < following.size() && i < kMostFacesWalkedTogether; ++i, ++served) {
        const BoxXy joined = group.joined(following[i].box());
        if (!(spread(joined) <= kWalkGrowth * spread(box))) break;
        group = joined;
      }
      walkTree(group, served);
    }
    --walkServes_;
    for (const uint32_t i : walkedEdges_)
      if (index_.box(i).meets(box)) hideEdge(i);
  }
  coverEdges_ = {};
  if (hideableCount_ == 0) status_ = GM_HIDE_ALL_HIDDEN;
}

void HideRun::walkTree(const BoxXy& box, size_t faces) {
  walked_ = box;
  walkServes_ = faces;
  walkedEdges_.clear();
  index_.forEachMeeting(box, [&](size_t i) { walkedEdges_.push_back(static_cast<uint32_t>(i)); });
}

void HideRun::addResult(NodeWriter& out) const {
  const int32_t start = out.count();
  size_t nextEdge = 0;
  const auto edgeAt = [&](size_t inNodes) {
    return inNodes < byNodes_.size() ? &edges_[byNodes_[inNodes]] : nullptr;
  };
  std::vector<gm_node> polyline;
  std::vector<EdgeKnot> drawn;
  // An edge without a piece behind a border is drawn as its knots stand, and is not copied.
  const auto drawnKnotsOf = [&](const Edge& of) -> std::span<const EdgeKnot> {
    const auto isBehindBorder = [](const EdgeKnot& knot) { return knot.behindBorder != 0; };
    if (std::none_of(of.knots.begin(), of.knots.end(), isBehindBorder)) return of.knots;
    drawn.assign(of.knots.begin(), of.knots.end());
    for (EdgeKnot& knot : drawn) {
      if (isBehindBorder(knot)) knot = {knot.point, GM_LINETYPE_UNDRAWN};
    }
    return drawn;
  };
  forEachEdgeRun(nodes_, [&](Nodes run) {
    const Edge* edge = edgeAt(nextEdge);
    const bool isEdge = edge != nullptr && &nodes_[edge->firstNode] == run.data();
    if (isEdge && isPolyline(run)) {
      polyline.clear();
      for (const gm_node& corner : run.first(run.size() - 1)) {
        const std::span<const EdgeKnot> knots = drawnKnotsOf(*edgeAt(nextEdge++));
        for (size_t i = 0; i + 1 < knots.size(); ++i) {
          polyline.push_back(makeNode(i == 0 ? corner.kind : uint16_t{GMNODE_HIDE_POINT}, knots[i].linetype,
                                      knots[i].point));
        }
      }
      polyline.push_back(run.back());
      addCutPolyline(out, polyline, rules_);
    } else if (isEdge && (++nextEdge, edge->isInPieces)) {
      addCutRound(out, run, drawnKnotsOf(*edge), rules_);
    } else if (run[0].kind != GMNODE_EDGE_GROUP) {
      out.add(run);
    }
  });
  if (view_) transformNodes(out.since(start), {*view_, true});
}

}  // namespace tervane

#pragma once

#include <memory>

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/math/frame.h"
#include "geometry/core/math/kept_answers.h"
#include "geometry/core/nodes/node_writer.h"
#include "geometry/solids/hiding/box_index.h"
#include "geometry/solids/hiding/shadow_face.h"

namespace tervane {

gm_edgepic_hide_options defaultHideOptions();

/// Room for the knots of many edges, in few large blocks. Knots that are placed stay where they are, and are
/// written in place, until the store goes.
class KnotStore {
  static_assert(std::is_trivially_copyable_v<EdgeKnot> && std::is_trivially_destructible_v<EdgeKnot>);

 public:
  /// Room for `count` knots, to be written before they are read, with room for `room` knots at least there.
  std::span<EdgeKnot> take(size_t count, size_t room) {
    room = std::max(room, count);
    if (blocks_.empty() || blocks_[current_].size - blocks_[current_].used < room) nextBlock(room);
    Block& block = blocks_[current_];
    EdgeKnot* const start = block.knots.get() + block.used;
    block.used += room;
    return {start, count};
  }

  /// Gives up every knot placed, and keeps the blocks for the knots placed from now on.
  void clear() {
    for (Block& block : blocks_) block.used = 0;
    current_ = 0;
  }

  size_t memoryBytes() const {
    size_t bytes = blocks_.capacity() * sizeof(Block);
    for (const Block& block : blocks_) bytes += block.size * sizeof(EdgeKnot);
    return bytes;
  }

 private:
  static constexpr size_t kFirstBlockKnots = 256, kBlockKnots = 4096;

  struct FreeKnots {
    void operator()(EdgeKnot* knots) const { ::operator delete(knots); }
  };
  struct Block {
    std::unique_ptr<EdgeKnot, FreeKnots> knots;
    size_t size = 0, used = 0;
  };

  /// Moves on to a block with room for `room` knots: the next one kept, if it has, else a new one there.
  void nextBlock(size_t room);

  std::vector<Block> blocks_;
  size_t current_ = 0;  ///< the block that knots are placed in; those after it are free
};

/// An edge picture on its way through hidden-line removal. Every segment, circle and arc is cut into visible
/// and hidden pieces on its own, so a face visits only the edges that its box meets.
class HideRun {
 public:
  /// The faces must come prepared for `eye`.
  HideRun(Nodes picture, const Eye& eye, const HideRules& rules);
  /// The edges refer to knots in the run's own store.
  HideRun(const HideRun&) = delete;
  HideRun& operator=(const HideRun&) = delete;
  ~HideRun();

  /// GM_HIDE_FAILED from the start if the picture has no edges. Partly hidden while pieces behind the border
  /// of a face wait for a face on their other side.
  gm_hide_status status() const { return status_; }
  /// The status of the result, in which those pieces are left out.
  gm_hide_status resultStatus() const;
  bool isOpen() const { return status_ == GM_HIDE_NOTHING_HIDDEN || status_ == GM_HIDE_PARTLY_HIDDEN; }
  void fail() { status_ = GM_HIDE_FAILED; }

  /// Of all edges, in view coordinates.
  const BoxXy& box() const { return box_; }

  void setHiddenLinetype(Linetype linetype);

  /// `coverEdges` are those of whatever the faces belong to, if not of this picture, in view coordinates.
  /// They decide, with the picture's own, whether a border is drawn.
  void hideBehind(const ShadowFace& face, Nodes coverEdges = {});
  void hideBehind(Nodes shadow, Nodes coverEdges = {});

  /// Appends the picture as it now stands, in the coordinates that it came in.
  void addResult(NodeWriter& out) const;

 private:
  /// One segment of a polyline, or the chords of a circle or arc.
  struct Edge {
    size_t firstNode;
    std::span<EdgeKnot> knots;  ///< in the run's store; the last one only ends the edge
    size_t knotRoom = 0;        ///< how many knots their room holds
    bool isRound = false;       ///< a circle or arc, not a segment
    bool canBeHidden = false;
    bool isDrawn = false;     ///< has a piece that can be hidden and is not behind a border
    bool isInPieces = false;  ///< a circle or arc that its own nodes no longer describe
    BoxXy box;                ///< of the knots
    double lowZ = 0, highZ = 0;
    /// No knot has a coordinate that is no number: the box and depths pass over such a knot, and so do not
    /// bound it.
    bool isBounded = false;
  };

  /// The box and depths of an edge's knots, point by point. In locals, since the compiler cannot tell that
  /// the knots do not overlap the edge, and would store each step.
  struct EdgeBounds {
    BoxXy box;
    double lowZ = BoxXy::kEndless, highZ = -BoxXy::kEndless;
    bool hasNoNaN = true;

    void add(Vec3 p) {
      hasNoNaN = hasNoNaN && !std::isnan(p.x) && !std::isnan(p.y) && !std::isnan(p.z);
      box = box.joined(BoxXy::around(p, p));
      lowZ = std::min(lowZ, p.z);
      highZ = std::max(highZ, p.z);
    }
    void setOn(Edge& edge) const {
      edge.box = box;
      edge.lowZ = lowZ, edge.highZ = highZ;
      edge.isBounded = hasNoNaN;
    }
  };

  struct Memory;
  static thread_local Memory spareMemory;
  void swapMemory(Memory& memory) noexcept;
  void giveBackMemory();
  size_t memoryBytes() const;

  void prepare(Nodes picture, const Eye& eye);
  void addEdges(Nodes run);
  void indexEdges();
  Edge& addEdge(size_t firstNode, size_t knotCount, bool isRound);
  static void bound(Edge& edge);
  Nodes roundRunOf(const Edge& edge) const;
  bool hasComparedPiece(const Edge& edge) const;
  bool isDrawnOver(Vec3 from, Vec3 to) const;
  void recount(Edge& edge);
  bool cutPieces(Edge& edge, const ShadowFace& face);
  void hideBehind(const ShadowFace& given, Nodes coverEdges, std::span<const ShadowFace> following);
  /// For `faces` faces, the first of them the next.
  void walkTree(const BoxXy& box, size_t faces);
  bool hideRound(Edge& edge, const ShadowFace& face);

  HideRules rules_;
  std::optional<Frame> view_;  ///< none where world coordinates serve
  std::vector<gm_node> nodes_;
  /// In the order of the box tree, so that the edges that a box meets lie together; those whose box is not
  /// finite come last.
  std::vector<Edge> edges_;
  std::vector<uint32_t> byNodes_;      ///< the places in edges_ of the edges in the order of their nodes
  BoxTree index_;                      ///< of the boxes of edges_, and their heads
  BoxXy walked_;                       ///< of the last walk of the tree for faces
  std::vector<uint32_t> walkedEdges_;  ///< the edges whose boxes meet it, in the tree's order
  size_t walkServes_ = 0;              ///< how many more faces it was made for
  std::vector<ShadowFace> faces_;      ///< room for the faces of a shadow
  BoxXy box_;
  double farthestDepth_ = BoxXy::kEndless;
  size_t hideableCount_ = 0;
  size_t drawnCount_ = 0;
  Nodes coverEdges_;
  gm_hide_status status_ = GM_HIDE_FAILED;
  KnotStore knots_;
  std::vector<EdgeKnot> scratch_;
  std::vector<Vec3> chords_;  ///< room for the points of one circle or arc while its edge is added
  KeptAnswers<VectorBits, CircleAxes> circleAxes_;  ///< of the circles' last few normals
  OutlineLocator locator_;                          ///< of the face that hides the picture
  bool isLent_ = false;  ///< holds the memory that the thread keeps for its next run
};

}  // namespace tervane

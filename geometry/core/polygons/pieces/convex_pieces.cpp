#include "geometry/core/polygons/pieces/convex_pieces.h"

#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/polygons/outline.h"
#include "geometry/core/polygons/pieces/crossable_edges.h"

namespace tervane {
namespace {

constexpr double kMarginInTolerances = 5;
constexpr size_t kQuadCorners = 4;
// Step guards: the parts taken from the work list, and the corners taken into one piece after its first.
constexpr size_t kMostPartsTaken = 19999, kMostCornersTaken = 19999;

/// Corner numbers of the outline, ascending.
using Piece = std::vector<size_t>;

/// How far `p` lies to the left of the line.
double leftOfLine(Vec3 from, Vec3 to, Vec3 p) {
  return crossXy(to - from, p - from) / std::sqrt(lengthSquaredXy(to - from));
}

/// Which corners of a counter-clockwise outline see each other.
class Sight {
 public:
  explicit Sight(const Outline& outline)
      : outline_(outline),
        margin_(kMarginInTolerances * tolerances().point),
        isConvex_(outline.size()),
        edgeLengths_(outline.size()),
        crossable_(crossableEdges(outline, margin_)),
        edgeBoxes_(crossable_.size(), [&](size_t i) {
          const size_t edge = crossable_[i];
          return BoxXy::around(outline[edge], outline[next(edge)]).widened(margin_);
        }) {
    for (size_t corner = 0; corner < outline.size(); ++corner) {
      const Vec3 before = outline[previousCorner(corner, outline.size())], at = outline[corner],
                 after = outline[next(corner)];
      isConvex_[corner] = crossXy(at - before, after - at) > 0;
      edgeLengths_[corner] = std::sqrt(lengthSquaredXy(after - at));
    }
  }

  /// By an edge or a diagonal; `low` is the lower number.
  bool joins(size_t low, size_t high) const { return liesOpen(low, high) && !isCrossed(low, high); }

  /// Whether `corner`, above all corners of `piece`, joins each of them. The cheap half of the test comes
  /// first, and the corners taken last, which lie nearest, are tried first.
  bool joinsAll(const Piece& piece, size_t corner) const {
    return std::all_of(piece.rbegin(), piece.rend(), [&](size_t taken) { return liesOpen(taken, corner); }) &&
           std::none_of(piece.rbegin(), piece.rend(), [&](size_t taken) { return isCrossed(taken, corner); });
  }

 private:
  size_t next(size_t corner) const { return nextCorner(corner, outline_.size()); }
  bool isEdge(size_t low, size_t high) const { return high == low + 1 || next(high) == low; }

  /// By an edge, or by a diagonal that leaves both corners inside the outline.
  bool liesOpen(size_t low, size_t high) const {
    // The far end tells apart two corners in one place, where the outline touches itself.
    return isEdge(low, high) || (opensTowards(low, high, margin_) && opensTowards(high, low, 0));
  }

  bool opensTowards(size_t corner, size_t target, double margin) const {
    const size_t previous = previousCorner(corner, outline_.size());
    const bool insideArrival = leftOfEdge(previous, outline_[target]) > margin;
    const bool insideDeparture = leftOfEdge(corner, outline_[target]) > margin;
    return isConvex_[corner] ? insideArrival && insideDeparture : insideArrival || insideDeparture;
  }

  /// `leftOfLine` along edge `edge`.
  double leftOfEdge(size_t edge, Vec3 p) const {
    const Vec3 from = outline_[edge];
    return crossXy(outline_[next(edge)] - from, p - from) / edgeLengths_[edge];
  }

  /// False for an edge. A crossing edge comes within the margin of the diagonal itself, so only the boxes
  /// that the diagonal may touch are looked at; the further margin absorbs rounding.
  bool isCrossed(size_t low, size_t high) const {
    if (crossable_.empty() || isEdge(low, high)) return false;
    const Vec3 start = outline_[low], end = outline_[high];
    const auto mayMeet = [&](const BoxXy& box) { return box.widened(margin_).mayMeetSegment(start, end); };
    return edgeBoxes_.anyWhere(mayMeet, [&](size_t i) {
      const size_t edge = crossable_[i];
      if (edge == low || edge == high || next(edge) == low || next(edge) == high) return false;
      const Vec3 from = outline_[edge], to = outline_[next(edge)];
      if (sideOf(start, end, from) * sideOf(start, end, to) > 0) return false;
      return sideOf(from, to, start) * sideOf(from, to, end) < 0;
    });
  }

  /// 0 within the margin of the line.
  int sideOf(Vec3 from, Vec3 to, Vec3 p) const {
    const double left = leftOfLine(from, to, p);
    return left >= margin_ ? 1 : left <= -margin_ ? -1 : 0;
  }

  const Outline& outline_;
  double margin_;
  std::vector<bool> isConvex_;
  std::vector<double> edgeLengths_;  ///< edge i from corner i to the next
  std::vector<size_t> crossable_;
  BoxTree edgeBoxes_;  ///< of the crossable edges, in their order
};

/// Greedily gathers the corners of `part` that all see each other; what is passed over goes to `pending`.
/// Empty when the piece would grow beyond the step guard.
Piece takePiece(const Piece& part, const Sight& sight, std::vector<Piece>& pending) {
  Piece piece{part.front()};
  auto lastTaken = part.begin();
  for (auto corner = part.begin() + 1; corner != part.end(); ++corner) {
    if (!sight.joinsAll(piece, *corner)) continue;
    if (piece.size() > kMostCornersTaken) return {};
    piece.push_back(*corner);
    if (corner != lastTaken + 1) pending.emplace_back(lastTaken, corner + 1);
    lastTaken = corner;
  }
  if (lastTaken + 1 != part.end()) {
    Piece& rest = pending.emplace_back(1, part.front());
    rest.insert(rest.end(), lastTaken, part.end());
  }
  return piece;
}

/// Empty on failure.
std::vector<Piece> convexPiecesOf(const Outline& outline) {
  Piece whole(outline.size());
  for (size_t i = 0; i < whole.size(); ++i) whole[i] = i;
  const Sight sight(outline);
  if (std::all_of(whole.begin() + 1, whole.end(), [&](size_t corner) { return sight.joins(0, corner); }))
    return {whole};

  std::vector<Piece> pieces, pending{whole};
  for (size_t i = 0; i < pending.size(); ++i) {
    if (i >= kMostPartsTaken) return {};
    const Piece part = std::move(pending[i]);
    pieces.push_back(takePiece(part, sight, pending));
    if (pieces.back().size() < kFewestCorners) return {};
  }
  return pieces;
}

Linetype linetypeOf(size_t from, size_t to, size_t cornerCount, const ConvexFaceStyle& style) {
  if (to == nextCorner(from, cornerCount)) return style.border;
  return to > from ? style.diagonal : Linetype{GM_LINETYPE_UNDRAWN};
}

void writePiece(const Outline& outline, const Piece& piece, const ConvexFaceStyle& style, NodeWriter& out) {
  std::vector<FaceCorner> face;
  for (size_t i = 0; i < piece.size(); ++i) {
    const Vec3 point{outline[piece[i]].x, outline[piece[i]].y, style.z};
    if (style.quads && face.size() + 1 == kQuadCorners && i + 1 < piece.size()) {
      face.push_back({point, GM_LINETYPE_UNDRAWN});
      addFace(out, face);
      face.resize(1);
      face.front().linetype = GM_LINETYPE_UNDRAWN;
    }
    face.push_back({point, linetypeOf(piece[i], piece[nextCorner(i, piece.size())], outline.size(), style)});
  }
  addFace(out, face);
}

}  // namespace

bool writeConvexFaces(std::span<const Vec3> points, const ConvexFaceStyle& style, NodeWriter& out) {
  std::optional<Outline> outline = cleanedOutline(points);
  if (!outline) return false;
  if (outline->size() > kFewestCorners) orient(*outline, Turning::kCounterClockwise);
  const std::vector<Piece> pieces = convexPiecesOf(*outline);
  for (const Piece& piece : pieces) writePiece(*outline, piece, style, out);
  return !pieces.empty();
}

}  // namespace tervane

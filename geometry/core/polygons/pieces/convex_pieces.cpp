#include "geometry/core/polygons/pieces/convex_pieces.h"

#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/polygons/outline.h"

namespace tervane {
namespace {

constexpr double kMarginInTolerances = 5;
constexpr size_t kQuadCorners = 4;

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
        edgeBoxes_(edgeBoxesOf(outline, margin_)) {}

  /// By an edge or a diagonal; `low` is the lower number.
  bool joins(size_t low, size_t high) const { return opens(low, high) && !isCrossed(low, high); }

  /// What joins() asks first, and cheaply: whether both ends open towards each other.
  bool opens(size_t low, size_t high) const {
    // The far end tells apart two corners in one place, where the outline touches itself.
    return isSide(low, high) || (opensTowards(low, high, margin_) && opensTowards(high, low, 0));
  }

  /// Whether an edge crosses the diagonal.
  bool isCrossed(size_t low, size_t high) const {
    if (isSide(low, high)) return false;
    const Vec3 start = outline_[low], end = outline_[high];
    const BoxXy reach = BoxXy::around(start, end);
    // A box wholly beyond the margin on one side of the line holds no edge that could cross it; twice the
    // margin leaves room for rounding.
    const Vec3 way = (end - start) / std::sqrt(lengthSquaredXy(end - start));
    const double clear = 2 * margin_;
    const auto mayCross = [&](const BoxXy& box) {
      if (!box.meets(reach)) return false;
      // The line's side of the box's corners spans these values.
      const double centre = crossXy(way, Vec3{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2} - start);
      const double spread =
          (std::abs(way.x) * (box.maxY - box.minY) + std::abs(way.y) * (box.maxX - box.minX)) / 2;
      return centre - spread < clear && centre + spread > -clear;
    };
    return edgeBoxes_.anyWhere(mayCross, [&](size_t edge) {
      if (edge == low || edge == high || next(edge) == low || next(edge) == high) return false;
      const Vec3 from = outline_[edge], to = outline_[next(edge)];
      if (sideOf(start, end, from) * sideOf(start, end, to) > 0) return false;
      return sideOf(from, to, start) * sideOf(from, to, end) < 0;
    });
  }

  size_t cornerCount() const { return outline_.size(); }

 private:
  size_t next(size_t corner) const { return nextCorner(corner, outline_.size()); }
  bool isSide(size_t low, size_t high) const { return high == low + 1 || next(high) == low; }

  bool opensTowards(size_t corner, size_t target, double margin) const {
    const Vec3 before = outline_[previousCorner(corner, outline_.size())], at = outline_[corner],
               after = outline_[next(corner)];
    const bool insideArrival = leftOfLine(before, at, outline_[target]) > margin;
    const bool insideDeparture = leftOfLine(at, after, outline_[target]) > margin;
    const bool convex = crossXy(at - before, after - at) > 0;
    return convex ? insideArrival && insideDeparture : insideArrival || insideDeparture;
  }

  /// 0 within the margin of the line.
  int sideOf(Vec3 from, Vec3 to, Vec3 p) const {
    const double left = leftOfLine(from, to, p);
    return left >= margin_ ? 1 : left <= -margin_ ? -1 : 0;
  }

  const Outline& outline_;
  double margin_;
  BoxTree edgeBoxes_;
};

/// Remembers, for the first corners of the longer parts, which corners they join: the part that a piece
/// leaves over keeps the first corner, so the same questions come back piece after piece.
class SightFromFirst {
 public:
  explicit SightFromFirst(const Sight& sight) : sight_(sight) {}

  bool joins(const Piece& part, size_t corner) {
    if (part.size() < kRememberedPartSize) return sight_.joins(part.front(), corner);
    std::vector<int8_t>& row = rowOf(part.front());
    if (row[corner] == kUnknown) row[corner] = sight_.joins(part.front(), corner);
    return row[corner] != 0;
  }

 private:
  static constexpr size_t kRememberedPartSize = 64, kRememberedRows = 16;
  static constexpr int8_t kUnknown = -1;

  std::vector<int8_t>& rowOf(size_t first) {
    for (auto row = rows_.begin(); row != rows_.end(); ++row) {
      if (row->first != first) continue;
      std::rotate(rows_.begin(), row, row + 1);
      return rows_.front().second;
    }
    if (rows_.size() == kRememberedRows) rows_.pop_back();
    rows_.emplace(rows_.begin(), first, std::vector<int8_t>(sight_.cornerCount(), kUnknown));
    return rows_.front().second;
  }

  const Sight& sight_;
  std::vector<std::pair<size_t, std::vector<int8_t>>> rows_;  ///< the latest used first
};

/// Whether every corner of `piece`, which starts with that of `part`, joins `corner`.
bool seesAll(const Piece& part, const Piece& piece, size_t corner, const Sight& sight,
             SightFromFirst& first) {
  if (!first.joins(part, corner)) return false;
  const auto others = std::span(piece).subspan(1);
  return std::all_of(others.begin(), others.end(),
                     [&](size_t taken) { return sight.opens(taken, corner); }) &&
         std::none_of(others.begin(), others.end(),
                      [&](size_t taken) { return sight.isCrossed(taken, corner); });
}

/// Greedily gathers the corners of `part` that all see each other; what is passed over goes to `pending`.
Piece takePiece(const Piece& part, const Sight& sight, SightFromFirst& first, std::vector<Piece>& pending) {
  Piece piece{part.front()};
  auto lastTaken = part.begin();
  for (auto corner = part.begin() + 1; corner != part.end(); ++corner) {
    if (!seesAll(part, piece, *corner, sight, first)) continue;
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
  SightFromFirst first(sight);
  if (std::all_of(whole.begin() + 1, whole.end(), [&](size_t corner) { return first.joins(whole, corner); }))
    return {whole};

  std::vector<Piece> pieces, pending{whole};
  for (size_t i = 0; i < pending.size(); ++i) {
    const Piece part = std::move(pending[i]);
    pieces.push_back(takePiece(part, sight, first, pending));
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

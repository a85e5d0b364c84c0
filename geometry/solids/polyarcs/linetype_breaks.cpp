// A polyarc whose line type changes at given lengths.

#include "geometry/core/math/tolerances.h"
#include "geometry/solids/polyarcs/path.h"

namespace tervane {
namespace {

constexpr double kSameBreakInTolerances = 2.2;

// The breakpoints that lie ahead, and the code of the last one passed.
class Breaks {
 public:
  Breaks(const double* lengths, const uint16_t* codes, int count)
      : lengths_(lengths), codes_(codes), count_(count) {}

  // gm_polyarc_linetype_at: passes the breakpoints up to `offset`, with those that follow them too closely.
  void reach(double offset) {
    const double tolerance = tolerances().point;
    if (next_ == count_ || lengths_[next_] > offset + tolerance) return;
    do {
      code_ = codes_[next_++];
    } while (next_ < count_ && lengths_[next_] < offset + kSameBreakInTolerances * tolerance);
  }

  std::optional<double> nextWithin(const PathPiece& piece) const {
    const bool isWithin = next_ < count_ && lengths_[next_] < piece.endOffset() - tolerances().point;
    return isWithin ? std::optional(lengths_[next_]) : std::nullopt;
  }

  Linetype linetypeOf(const PathPiece& piece) const {
    if (code_ == GM_POLYARC_UNDRAWN) return GM_LINETYPE_UNDRAWN;
    return code_ == GM_POLYARC_OWN_LINETYPE ? piece.linetype : code_;
  }

 private:
  const double* lengths_;
  const uint16_t* codes_;
  int count_;
  int next_ = 0;
  uint16_t code_ = GM_POLYARC_OWN_LINETYPE;
};

// A segment is written without its end point, which the next segment or the caller's copying supplies.
void addPiece(NodeWriter& out, const PathPiece& piece, Breaks& breaks) {
  uint16_t pointKind = piece.startsElement() ? GMNODE_PLINE_STARTPOINT : GMNODE_PLINE_MIDPOINT;
  for (std::optional<double> from = piece.offset; from;) {
    breaks.reach(*from);
    const std::optional<double> to = breaks.nextWithin(piece);
    const double along = *from - piece.offset;
    if (piece.arc) {
      piece.addArcPart(out, breaks.linetypeOf(piece), along, to ? *to - piece.offset : piece.length);
    } else {
      out.add(std::exchange(pointKind, GMNODE_PLINE_MIDPOINT), breaks.linetypeOf(piece),
              piece.pointAt(along));
    }
    from = to;
  }
}

void addWithBreaks(NodeWriter& out, Nodes nodes, Breaks breaks) {
  size_t written = 0;
  for (const PathPiece& piece : pathOf(nodes)) {
    out.add(nodes.subspan(written, piece.node - written));
    addPiece(out, piece, breaks);
    written = piece.arc ? piece.endNode : piece.node + 1;
  }
  out.add(nodes.subspan(written));
}

}  // namespace
}  // namespace tervane

using namespace tervane;

void gm_polyarc_adjust_linetype(gm_model* model, const double* lengths, const uint16_t* codes, int n) {
  if (lengths == nullptr || codes == nullptr || n < 1) return;
  rewriteModel(model, [&](NodeWriter& out) { addWithBreaks(out, nodesOf(*model), {lengths, codes, n}); });
}

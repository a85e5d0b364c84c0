#include "geometry/solids/hiding/hidden_pieces.h"

#include "geometry/core/math/tolerances.h"
#include "geometry/solids/representations/edge_runs.h"

namespace tervane {
namespace {

constexpr double kLeastRadius = 0.1;
constexpr double kNoAngle = 1e-9;

// Holds back the latest point, whose kind depends on what follows it.
class PolylinePen {
 public:
  PolylinePen(NodeWriter& out, const gm_node& start) : out_(out), held_(start) {}

  Vec3 point() const { return vectorOf(held_); }
  Linetype linetype() const { return held_.parameter; }

  void lineTo(const gm_node& node) {
    out_.add(held_);
    held_ = node;
    if (held_.kind == GMNODE_HIDE_POINT) held_.kind = GMNODE_PLINE_MIDPOINT;
  }
  void lineTo(Vec3 point) { lineTo(makeNode(GMNODE_PLINE_MIDPOINT, 0, point)); }

  /// Ends the polyline at the latest point, and starts another.
  void jumpTo(Vec3 point, Linetype linetype) {
    if (held_.kind != GMNODE_PLINE_STARTPOINT) out_.add(GMNODE_PLINE_ENDPOINT, 0, vectorOf(held_));
    held_ = makeNode(GMNODE_PLINE_STARTPOINT, linetype, point);
  }

  void finish() {
    if (held_.kind != GMNODE_PLINE_STARTPOINT) out_.add(held_);
  }

 private:
  NodeWriter& out_;
  gm_node held_;
};

struct ArcPiece {
  Linetype linetype;
  double start, end;
  bool startsAtCut = true, endsAtCut = true;
};

// The ellipse's parameter angle where the ray from its centre passes through a point.
class ParameterOf {
 public:
  explicit ParameterOf(const EllipticArc& arc)
      : arc_(arc), side_(cross(normalized(arc.normal), arc.baseAxis)) {}

  double operator()(Vec3 point) const {
    const Vec3 way = point - arc_.center;
    return std::atan2(dot(way, side_) * std::copysign(1.0, arc_.ratio),
                      dot(way, arc_.baseAxis) * std::abs(arc_.ratio));
  }

 private:
  const EllipticArc& arc_;
  Vec3 side_;  ///< the direction of the parameter's quarter turn, found once for all points
};

// The angles add up from knot to knot, so that rounding cannot turn a tiny piece into a full turn.
std::vector<ArcPiece> piecesOf(const EllipticArc& arc, std::span<const EdgeKnot> knots) {
  std::vector<ArcPiece> pieces;
  const ParameterOf parameterOf(arc);
  double angle = arc.startAngle;
  for (size_t i = 0; i + 1 < knots.size(); ++i) {
    if (pieces.empty() || pieces.back().linetype != knots[i].linetype) {
      pieces.push_back({knots[i].linetype, angle, angle});
    }
    angle += std::remainder(parameterOf(knots[i + 1].point) - angle, kTwoPi);
    pieces.back().end = angle;
  }
  return pieces;
}

}  // namespace

void addCutPolyline(NodeWriter& out, Nodes polyline, const HideRules& rules) {
  // A shortest piece below 0 counts as 0, as it does for arcs: a piece shorter than the gap has no room for
  // it.
  const double gap = rules.options.junctionGap, minPiece = rules.options.minPieceLength;
  const double shortest = gap + std::max(minPiece, 0.0);
  const bool leavesGap = gap > tolerances().point;
  // Only a piece that is known to be long enough makes room for the gap: with options that are no numbers
  // the gap would otherwise be drawn as a jump to no point at all.
  const auto isShort = [&](Vec3 a, Vec3 b) { return !(length(b - a) >= shortest); };
  PolylinePen pen(out, polyline[0]);
  for (size_t i = 1; i < polyline.size(); ++i) {
    const gm_node& node = polyline[i];
    const Vec3 here = vectorOf(node);
    const bool isCut = node.kind == GMNODE_HIDE_POINT && i + 1 < polyline.size();
    if (isCut && node.parameter == pen.linetype()) continue;

    if (!isCut || rules.isHidden(node.parameter) == rules.isHidden(pen.linetype())) {
      pen.lineTo(node);
    } else if (rules.isHidden(node.parameter)) {
      if (isShort(pen.point(), here)) {
        pen.jumpTo(here, node.parameter);
      } else if (leavesGap) {
        pen.lineTo(movedToward(here, pen.point(), gap));
        pen.jumpTo(here, node.parameter);
      } else {
        pen.lineTo(node);
      }
    } else {
      pen.lineTo(node);
      const Vec3 next = vectorOf(polyline[i + 1]);
      if (isShort(here, next)) {
        pen.jumpTo(next, polyline[++i].parameter);
      } else if (leavesGap) {
        pen.jumpTo(movedToward(here, next, gap), node.parameter);
      }
    }
  }
  pen.finish();
}

void addCutRound(NodeWriter& out, Nodes run, std::span<const EdgeKnot> knots, const HideRules& rules) {
  const Vec3 center = vectorOf(run[0]);
  EllipticArc arc =
      isArc(run) ? ellipticArcOf(run) : EllipticArc{center, vectorOf(run[1]), knots[0].point - center};
  double radius = isArc(run) ? lengthOrZero(arc.baseAxis) : std::max(double{run[2].x}, kLeastRadius);
  if (radius == 0) radius = kLeastRadius;

  std::vector<ArcPiece> pieces = piecesOf(arc, knots);
  if (isArc(run) || pieces.size() == 1) {
    pieces.front().startsAtCut = pieces.back().endsAtCut = false;
  } else if (pieces.front().linetype == pieces.back().linetype) {
    pieces.back().end = pieces.front().end + kTwoPi;
    pieces.erase(pieces.begin());
  }

  for (const ArcPiece& piece : pieces) {
    if (piece.linetype == GM_LINETYPE_UNDRAWN) continue;
    const double gap = rules.isHidden(piece.linetype) ? 0 : rules.options.junctionGap / radius;
    const double turns = kTwoPi * std::floor((piece.start + kNoAngle) / kTwoPi);
    arc.startAngle = piece.start - turns + (piece.startsAtCut ? gap : 0);
    arc.endAngle = piece.end - turns - (piece.endsAtCut ? gap : 0);
    // A gap that is no number leaves no piece that could be drawn.
    const bool isDrawable = std::isfinite(arc.startAngle) && std::isfinite(arc.endAngle);
    if (isDrawable && arc.endAngle - arc.startAngle > std::max(rules.options.minPieceLength / radius, 0.0)) {
      addEllipse(out, piece.linetype, arc);
    }
  }
}

}  // namespace tervane
